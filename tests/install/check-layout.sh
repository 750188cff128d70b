# Checks an installed tree in Debian's layout for games: in games/ the two
# commands a user types (ultrazormi, a sh script that prepares the game
# directory and starts the game, and the data tool) and nothing else, none in
# bin/, the game itself out of PATH, the word lists where the command looks
# for them, the manual pages, the copyright file and changelog, and the
# icon, command and launchable that the desktop entry and the metainfo name.
# Usage: check-layout.sh <root> <prefix>
source "$(dirname "$0")/lib.sh"
root=$1
prefix=$2
games=$root$prefix/$UZ_GAMESDIR
bin=$root$prefix/$UZ_BINDIR
share=$root$prefix/$UZ_DATADIR
doc=$root$prefix/$UZ_DOCDIR
game=$root$prefix/$UZ_GAMELIBDIR/ultrazormi
command=$games/$UZ_COMMAND
[ -d "$root$prefix" ] || fail "no installed tree at $root$prefix"

for program in "$game" "$games/ultrazormi-data"; do
  [ -f "$program" ] && [ -x "$program" ] || fail "no program $program"
  [ "$(head -c 4 -- "$program" | od -An -c | tr -d ' ')" = '177ELF' ] \
    || fail "$program is not a compiled program"
done
[ -z "$(ls -A -- "$bin" 2>/dev/null)" ] || fail "programs installed in $bin: $(ls -- "$bin")"
[ -x "$command" ] || fail "no command $command"
head -n 1 -- "$command" | grep -qx '#!/bin/sh' || fail "the command $command is not a sh script"
[ "$(ls -- "$games")" = "$(printf '%s\n' "$UZ_COMMAND" ultrazormi-data | LC_ALL=C sort)" ] \
  || fail "$games holds $(ls -- "$games" | tr '\n' ' ')"

# The installed word lists are the repository's, byte for byte, all 29 of
# them, in the directory the command copies from.
rel=$(sed -n 's/^lists=\$bindir\///p' -- "$command")
[ -n "$rel" ] || fail "the command names no word-list directory"
lists=$(cd -- "$games/$rel" 2>/dev/null && pwd -P) || fail "the command's lists $games/$rel do not exist"
[ "$lists" = "$(cd -- "$root$prefix/$UZ_GAMEDATADIR" && pwd -P)" ] || fail "the command looks for lists in $lists"
source_lists=("$UZ_SOURCE_DIR"/data/*.dct)
[ -e "${source_lists[0]}" ] || fail "no word list in $UZ_SOURCE_DIR/data"
[ "${#source_lists[@]}" -eq 29 ] || fail "${#source_lists[@]} word lists in data/, 29 expected"
for list in "${source_lists[@]}"; do
  cmp -s -- "$list" "$lists/${list##*/}" || fail "installed ${list##*/} differs from data/ or is missing"
done
installed_lists=("$lists"/*.dct)
[ "${#installed_lists[@]}" -eq 29 ] || fail "${#installed_lists[@]} installed word lists, 29 expected"
rel=$(sed -n 's/^game=\$bindir\///p' -- "$command")
[ -n "$rel" ] && [ "$games/$rel" -ef "$game" ] || fail "the command starts '$rel', not $game"

# The documents: NOTICE and the copyright file with the lists' terms, and the
# changelog, compressed, its latest entry this version.
cmp -s -- "$UZ_SOURCE_DIR/NOTICE" "$doc/NOTICE" || fail "the word lists' NOTICE is not installed"
cmp -s -- "$UZ_SOURCE_DIR/packaging/copyright" "$doc/copyright" || fail "the copyright file is not installed"
gzip -t -- "$doc/changelog.gz" 2>/dev/null || fail "no compressed changelog $doc/changelog.gz"
head -n 1 < <(gzip -dc -- "$doc/changelog.gz") | grep -q "^ultrazormi ($UZ_VERSION) " \
  || fail "the changelog's latest entry is not version $UZ_VERSION"
for page in man6/ultrazormi.6 man6/ultrazormi-data.6; do
  gzip -t -- "$root$prefix/$UZ_MANDIR/$page.gz" 2>/dev/null || fail "no compressed manual page $page.gz"
done
[ "$(ls -- "$root$prefix/$UZ_MANDIR/man6")" = "$(printf '%s\n' ultrazormi-data.6.gz ultrazormi.6.gz)" ] \
  || fail "manual pages of programs not installed: $(ls -- "$root$prefix/$UZ_MANDIR/man6" | tr '\n' ' ')"

# The desktop entry starts the installed command by its path under the
# prefix, and its icon is in the hicolor theme at every size.
entry=$share/applications/$UZ_APP_ID.desktop
[ -f "$entry" ] || fail "no desktop entry $entry"
exec_line=$(desktop_value "$entry" Exec)
[ "$exec_line" = "$prefix/$UZ_GAMESDIR/$UZ_COMMAND" ] && [ -x "$root$exec_line" ] \
  || fail "the desktop entry starts '$exec_line'"
[ "$(desktop_value "$entry" TryExec)" = "$exec_line" ] || fail "TryExec is not the command"
[ "$(desktop_value "$entry" Categories)" = 'Game;LogicGame;' ] || fail "Categories are not Game;LogicGame;"
for key in 'Name\[fr\]' 'Comment' 'Comment\[fr\]'; do
  [ -n "$(desktop_value "$entry" "$key")" ] || fail "the desktop entry has no $key"
done
icon=$(desktop_value "$entry" Icon)
[ "$icon" = "$UZ_ICON_NAME" ] || fail "the desktop entry names the icon '$icon'"
hicolor=$share/icons/hicolor
svg=$hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no scalable icon $svg"
grep -q '<svg' -- "$svg" || fail "$svg is not an SVG drawing"
for size in $UZ_ICON_SIZES; do
  png=$hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size} pixel icon $png"
  got=$(png_size "$png") || fail "$png is not a PNG image"
  [ "$got" = "${size}x${size}" ] || fail "$png is $got pixels"
done

# The metainfo describes this desktop entry and these programs.
meta=$share/metainfo/$UZ_APP_ID.metainfo.xml
[ -f "$meta" ] || fail "no metainfo $meta"
grep -q "<id>$UZ_APP_ID</id>" -- "$meta" || fail "the metainfo's id is not $UZ_APP_ID"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' -- "$meta")
[ -f "$share/applications/$launchable" ] || fail "the metainfo launches '$launchable', which is not installed"
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' -- "$meta"); do
  [ -x "$games/$binary" ] || fail "the metainfo provides $binary, which is not installed"
done
echo "layout of $root$prefix is complete"

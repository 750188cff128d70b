# Checks an installed tree: the programs, the word lists where the launcher
# looks for them, and the icon, launcher and launchable that the desktop entry
# and the metainfo name. Usage: check-layout.sh <root> <prefix>
source "$(dirname "$0")/lib.sh"
root=$1
prefix=$2
bin=$root$prefix/$UZ_BINDIR
share=$root$prefix/$UZ_DATADIR
[ -d "$root$prefix" ] || fail "no installed tree at $root$prefix"

for program in ultrazormi ultrazormi-data; do
  [ -f "$bin/$program" ] && [ -x "$bin/$program" ] || fail "no program $bin/$program"
  [ "$(head -c 4 -- "$bin/$program" | od -An -c | tr -d ' ')" = '177ELF' ] \
    || fail "$bin/$program is not a compiled program"
done
[ -x "$bin/$UZ_LAUNCHER" ] || fail "no launcher $bin/$UZ_LAUNCHER"
head -n 1 -- "$bin/$UZ_LAUNCHER" | grep -qx '#!/bin/sh' || fail "the launcher is not a sh script"

# The installed word lists are the repository's, byte for byte, all 29 of
# them, in the directory the launcher copies from.
rel=$(sed -n 's/^lists=\$bindir\///p' -- "$bin/$UZ_LAUNCHER")
[ -n "$rel" ] || fail "the launcher names no word-list directory"
lists=$(cd -- "$bin/$rel" 2>/dev/null && pwd -P) || fail "the launcher's lists $bin/$rel do not exist"
[ "$lists" = "$(cd -- "$share/ultrazormi" && pwd -P)" ] || fail "the launcher looks for lists in $lists"
source_lists=("$UZ_SOURCE_DIR"/data/*.dct)
[ -e "${source_lists[0]}" ] || fail "no word list in $UZ_SOURCE_DIR/data"
[ "${#source_lists[@]}" -eq 29 ] || fail "${#source_lists[@]} word lists in data/, 29 expected"
for list in "${source_lists[@]}"; do
  cmp -s -- "$list" "$lists/${list##*/}" || fail "installed ${list##*/} differs from data/ or is missing"
done
installed_lists=("$lists"/*.dct)
[ "${#installed_lists[@]}" -eq 29 ] || fail "${#installed_lists[@]} installed word lists, 29 expected"
cmp -s -- "$UZ_SOURCE_DIR/NOTICE" "$share/doc/ultrazormi/NOTICE" || fail "the word lists' NOTICE is not installed"
grep -q '^game=\$bindir/ultrazormi$' -- "$bin/$UZ_LAUNCHER" || fail "the launcher does not start $bin/ultrazormi"

# The desktop entry starts the launcher by a name found in bin, and its icon
# is in the hicolor theme at every size.
entry=$share/applications/$UZ_APP_ID.desktop
[ -f "$entry" ] || fail "no desktop entry $entry"
exec_line=$(desktop_value "$entry" Exec)
[ "$exec_line" = "$UZ_LAUNCHER" ] || fail "the desktop entry starts '$exec_line'"
[ "$(desktop_value "$entry" TryExec)" = "$UZ_LAUNCHER" ] || fail "TryExec is not the launcher"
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
  [ -x "$bin/$binary" ] || fail "the metainfo provides $binary, which is not installed"
done
echo "layout of $root$prefix is complete"

# The command lines of every installed program (the command ultrazormi, the
# game it starts, the data tool), run as a user would type them in a
# terminal with no display at all. --help and --version print their text on
# standard output, nothing on standard error, end with status 0; a wrong
# command line gets one line naming the fault and one pointing to --help on
# standard error, status 2. None makes a file or directory, neither in the
# home directory nor in the current one. The toolkit's options that the
# game's --help lists are taken by the command and the game in both
# spellings. Then the game started by hand in a folder without word lists,
# its platform given on the command line: it runs there and makes its four
# empty score files, as it does in any game directory.
source "$(dirname "$0")/lib.sh"
make_tmp
tree=$UZ_STAGE$UZ_PREFIX
command=$tree/$UZ_GAMESDIR/$UZ_COMMAND
game=$tree/$UZ_GAMELIBDIR/ultrazormi
tool=$tree/$UZ_GAMESDIR/ultrazormi-data
home=$uz_tmp/home
here=$uz_tmp/here
mkdir -p "$home" "$here"

untouched() {
  [ -z "$(find "$home" "$here" -mindepth 1)" ]
}

# ask <program> <name> <flag>: runs it without a display, from $here.
ask() {
  local program=$1 name=$2 flag=$3 status=0
  (cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$program" "$flag") \
    >"$uz_tmp/out" 2>"$uz_tmp/err" || status=$?
  [ "$status" -eq 0 ] || fail "$name $flag ended with status $status: $(head -c 300 "$uz_tmp/err")"
  [ ! -s "$uz_tmp/err" ] || fail "$name $flag wrote to standard error: $(head -c 300 "$uz_tmp/err")"
  case $flag in
    --help) head -n 1 "$uz_tmp/out" | grep -q "^usage: $name " || fail "$name --help printed: $(head -c 300 "$uz_tmp/out")" ;;
    --version) versioned "$name" ;;
  esac
  untouched || fail "$name $flag made files: $(cd "$uz_tmp" && find home here -mindepth 1 | head)"
}

# versioned <name>: $uz_tmp/out is a --version: the name and version, a
# copyright line, the licence.
versioned() {
  [ "$(head -n 1 "$uz_tmp/out")" = "$1 $UZ_VERSION" ] || fail "$1 --version printed: $(cat "$uz_tmp/out")"
  grep -q '^Copyright (C) [0-9]' "$uz_tmp/out" || fail "$1 --version gives no copyright: $(cat "$uz_tmp/out")"
  grep -q 'GPL version 3 or later' "$uz_tmp/out" || fail "$1 --version gives no licence: $(cat "$uz_tmp/out")"
}

# refuse <program> <name> <complaint> <argument>...: the command line is
# refused in the GNU way, without a display, making nothing.
refuse() {
  local program=$1 name=$2 complaint=$3 status=0
  shift 3
  (cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$program" "$@") \
    >"$uz_tmp/out" 2>"$uz_tmp/err" || status=$?
  [ "$status" -eq 2 ] || fail "$name $* ended with status $status: $(head -c 300 "$uz_tmp/err")"
  [ ! -s "$uz_tmp/out" ] || fail "$name $* wrote to standard output: $(head -c 300 "$uz_tmp/out")"
  printf '%s: %s\nTry '\''%s --help'\'' for more information.\n' "$name" "$complaint" "$name" >"$uz_tmp/expected"
  cmp -s "$uz_tmp/expected" "$uz_tmp/err" || fail "$name $* said: $(cat "$uz_tmp/err")"
  untouched || fail "$name $* made files: $(cd "$uz_tmp" && find home here -mindepth 1 | head)"
}

for flag in --help --version; do
  ask "$command" ultrazormi "$flag"
  ask "$game" ultrazormi "$flag"
  ask "$tool" ultrazormi-data "$flag"
done
ask "$command" ultrazormi -h
ask "$game" ultrazormi -h

for program in "$command" "$game"; do
  refuse "$program" ultrazormi "unknown option --bogus" --bogus
  refuse "$program" ultrazormi "unknown option -x" -platform offscreen -x
  refuse "$program" ultrazormi "option -platform needs a value" -platform
  refuse "$program" ultrazormi "option --reverse takes no value" --reverse=yes
  refuse "$program" ultrazormi "unexpected argument 'words.txt': the game takes no file" words.txt
done
refuse "$tool" ultrazormi-data "unknown option --bogus" --bogus check
refuse "$tool" ultrazormi-data "unknown option --bogus" --dir "$here" --bogus=1 check
refuse "$tool" ultrazormi-data '--points must be a whole number from 0 to 2147483647, not "+3"' \
  --dir "$here" scores record training --name ANNE --letters 5 --points +3 --words 1
# --help and --version after other options answer as alone.
(cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" "$tool" --dir "$here" --lang en --help) \
  >"$uz_tmp/out" 2>"$uz_tmp/err" || fail "ultrazormi-data --dir ... --help failed: $(cat "$uz_tmp/err")"
head -n 1 "$uz_tmp/out" | grep -q '^usage: ultrazormi-data ' || fail "ultrazormi-data --dir ... --help printed: $(cat "$uz_tmp/out")"

# Every toolkit option that the game's --help lists, in both spellings, is
# taken by the command and by the game: with --version after it, each
# answers the version.
"$game" --help >"$uz_tmp/help"
mapfile -t options < <(sed -n '/^The options of the Qt toolkit/,$s/^  -\([a-z]*\)\( [^ ][^ ]*\)\{0,1\}  .*/\1\2/p' "$uz_tmp/help")
[ "${#options[@]}" -ge 10 ] || fail "the game's --help lists ${#options[@]} toolkit options: $(cat "$uz_tmp/help")"
for entry in "${options[@]}"; do
  option=${entry%% *}
  if [ "$option" = "$entry" ]; then spellings=("-$option" "--$option"); else spellings=("-$option" value "--$option=value"); fi
  for program in "$command" "$game"; do
    (cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" "$program" "${spellings[@]}" --version) \
      >"$uz_tmp/out" 2>"$uz_tmp/err" || fail "$program ${spellings[*]} --version: $(cat "$uz_tmp/err")"
    versioned ultrazormi
  done
done
untouched || fail "the toolkit's options with --version made files"

# The game by hand, in a folder without lists, offscreen by its option: Qt
# gets the option however it is spelt.
for platform in "-platform offscreen" "--platform=offscreen"; do
  rm -f -- "$here"/sczormi.*
  # shellcheck disable=SC2086 # the option and its value, split on purpose
  (cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" "$game" $platform) \
    >"$uz_tmp/game.out" 2>&1 &
  pid=$!
  waited=0
  until [ -f "$here/sczormi.fen" ] && [ -f "$here/sczormi.aen" ] && [ -f "$here/sczormi.fpa" ] \
      && [ -f "$here/sczormi.apa" ] || ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -0 "$pid" 2>/dev/null || { cat "$uz_tmp/game.out" >&2; fail "the game started by hand ended at once"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  for scores in sczormi.fen sczormi.aen sczormi.fpa sczormi.apa; do
    [ -f "$here/$scores" ] && [ ! -s "$here/$scores" ] || fail "the game by hand did not make an empty $scores"
  done
done
echo "the command lines of the three programs are answered or refused without a display; the game plays where it is started"

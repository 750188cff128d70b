# --help and --version of every installed program (the command ultrazormi,
# the game it starts, the data tool), run as a user would type them in a
# terminal with no display at all: each prints its text on standard output,
# nothing on standard error, ends with status 0, and makes no file or
# directory, neither in the home directory nor in the current one. Then the
# game started by hand in a folder without word lists: it runs there and
# makes its four empty score files, as it does in any game directory.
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
    --version) [ "$(cat "$uz_tmp/out")" = "$name $UZ_VERSION" ] || fail "$name --version printed: $(cat "$uz_tmp/out")" ;;
  esac
  untouched || fail "$name $flag made files: $(cd "$uz_tmp" && find home here -mindepth 1 | head)"
}

for flag in --help --version; do
  ask "$command" ultrazormi "$flag"
  ask "$game" ultrazormi "$flag"
  ask "$tool" ultrazormi-data "$flag"
done
# The command answers -h too, and --version after the toolkit's options
# (which it would otherwise hand on to the game).
ask "$command" ultrazormi -h
(cd "$here" && env -i PATH=/usr/bin:/bin HOME="$home" "$command" -platform offscreen --version) \
  >"$uz_tmp/out" 2>&1 || fail "ultrazormi -platform offscreen --version failed: $(cat "$uz_tmp/out")"
[ "$(cat "$uz_tmp/out")" = "ultrazormi $UZ_VERSION" ] || fail "ultrazormi ... --version printed: $(cat "$uz_tmp/out")"
untouched || fail "ultrazormi ... --version made files"

# The game by hand, in a folder without lists, offscreen.
(cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$game") \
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
echo "--help and --version of the three programs answer without a display; the game plays where it is started"

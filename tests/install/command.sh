# Starts the installed game through the command ultrazormi, as a user or the
# menu entry does, with a home directory of its own: the first start makes the per-user game
# directory and copies the word lists in; later starts copy only the lists
# that are missing, replace those still as an earlier release shipped them,
# and leave the player's lists and score files alone. The
# real game runs on the offscreen platform; once it has made its score files
# in the game directory and is still running, it is stopped.
source "$(dirname "$0")/lib.sh"
make_tmp
games=$UZ_STAGE$UZ_PREFIX/$UZ_GAMESDIR
launcher=$games/$UZ_COMMAND
lists=$UZ_STAGE$UZ_PREFIX/$UZ_GAMEDATADIR
game=$UZ_STAGE$UZ_PREFIX/$UZ_GAMELIBDIR/ultrazormi
[ -x "$launcher" ] || fail "no installed command $launcher"
home=$uz_tmp/home
elsewhere=$uz_tmp/elsewhere
mkdir -p "$home" "$elsewhere"

# start <game directory> <command> [VAR=value...]: one start from an
# unrelated directory; returns once the game runs in <game directory>.
start() {
  local dir=$1 program=$2 pid waited=0
  shift 2
  (cd "$elsewhere" && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@" \
    "$program") >"$uz_tmp/out" 2>&1 &
  pid=$!
  # The game creates its missing score files at start-up, in the directory it
  # was started from: their presence is the sign that it got there.
  until has_scores "$dir" || ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 0.5
  if ! kill -0 "$pid" 2>/dev/null; then
    local status=0
    wait "$pid" || status=$?
    cat "$uz_tmp/out" >&2
    fail "the game ended with status $status instead of running in $dir"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  has_scores "$dir" || fail "the game did not run in $dir: its score files are not there"
}

has_scores() {
  local scores
  for scores in sczormi.fen sczormi.aen sczormi.fpa sczormi.apa; do
    [ -f "$1/$scores" ] || return 1
  done
}

# holds_installed_lists <dir>: every installed list is in <dir>, unchanged.
holds_installed_lists() {
  local list
  for list in "$lists"/*.dct; do
    cmp -s -- "$list" "$1/${list##*/}" || fail "${list##*/} in $1 is missing or differs from the installed one"
  done
}

# First start: the default per-user directory is made and filled, and the
# game runs in it (it creates its missing score files there).
dir=$home/.local/share/ultrazormi
start "$dir" "$launcher"
holds_installed_lists "$dir"
[ -z "$(ls -A "$elsewhere")" ] || fail "the first start wrote into the directory it was started from"
[ -z "$(find "$dir" -name '*.part')" ] || fail "a partial copy was left behind"

# Second start: a list the player changed and a score file with results stay
# as they are; a list the player deleted comes back. A relative XDG_DATA_HOME
# is invalid and leaves the default directory in use. One score file is
# removed, so that the game shows where it runs by making it again.
first_list=$(cd "$lists" && ls -- *.dct | head -n 1)
last_list=$(cd "$lists" && ls -- *.dct | tail -n 1)
printf 'PLAYERSWORD\r\n' >>"$dir/$first_list"
printf 'ALICE\0scores of a past run\0\0\0\0\0\0\0\0\0\0' >"$dir/sczormi.fen"
cp -- "$dir/$first_list" "$uz_tmp/changed.dct"
cp -- "$dir/sczormi.fen" "$uz_tmp/scores"
rm -- "$dir/$last_list" "$dir/sczormi.apa"
start "$dir" "$launcher" XDG_DATA_HOME=relative/data
cmp -s -- "$dir/$first_list" "$uz_tmp/changed.dct" || fail "the second start changed the player's $first_list"
cmp -s -- "$dir/sczormi.fen" "$uz_tmp/scores" || fail "the second start changed the player's score file"
cmp -s -- "$lists/$last_list" "$dir/$last_list" || fail "the second start did not restore the deleted $last_list"
[ ! -e "$elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"

# A start through a link to the command, with XDG_DATA_HOME set: the game
# directory follows XDG_DATA_HOME, and the installed files are still found.
ln -s -- "$launcher" "$uz_tmp/uz-link"
start "$uz_tmp/xdg/ultrazormi" "$uz_tmp/uz-link" XDG_DATA_HOME="$uz_tmp/xdg"
holds_installed_lists "$uz_tmp/xdg/ultrazormi"

# The installed digests of the shipped lists know every installed list.
while read -r digest name; do
  grep -qxF -- "$digest  $name" "$lists/shipped-lists.sha256" ||
    fail "shipped-lists.sha256 lacks the installed $name"
done < <(cd "$lists" && sha256sum -- *.dct)

# An upgrade: a release whose lists differ from those of an earlier one. A
# player's list still as the earlier release shipped it is replaced; one the
# player added a word to, and one that matches no release, stay as they are.
release=$uz_tmp/release
mkdir -p "$release/$UZ_GAMESDIR" "$release/$UZ_GAMEDATADIR" "$release/$UZ_GAMELIBDIR"
cp -- "$launcher" "$release/$UZ_GAMESDIR/"
ln -s -- "$game" "$release/$UZ_GAMELIBDIR/ultrazormi"
new_lists=$release/$UZ_GAMEDATADIR
cp -- "$lists"/*.dct "$lists/shipped-lists.sha256" "$new_lists/"
upgrade_home=$uz_tmp/upgrade-home
upgraded=$upgrade_home/.local/share/ultrazormi
mkdir -p "$upgraded"
cp -- "$lists"/*.dct "$upgraded/"
second_list=$(cd "$lists" && ls -- *.dct | sed -n 2p)
# The earlier release's versions: the installed lists with their last word
# dropped, as shipped then (their digests listed), and as shipped then with a
# word the player added; a third list is an earlier version never shipped.
for name in "$first_list" "$second_list" "$last_list"; do
  head -n -1 -- "$lists/$name" >"$upgraded/$name"
done
for name in "$first_list" "$second_list"; do
  echo "$(sha256sum <"$upgraded/$name" | cut -d' ' -f1)  $name" >>"$new_lists/shipped-lists.sha256"
done
head -n 1 -- "$lists/$second_list" >>"$upgraded/$second_list"
cp -- "$upgraded/$second_list" "$uz_tmp/added.dct"
cp -- "$upgraded/$last_list" "$uz_tmp/unknown.dct"
start "$upgraded" "$release/$UZ_GAMESDIR/$UZ_COMMAND" HOME="$upgrade_home"
cmp -s -- "$lists/$first_list" "$upgraded/$first_list" ||
  fail "an upgrade kept the earlier release's $first_list"
cmp -s -- "$uz_tmp/added.dct" "$upgraded/$second_list" ||
  fail "an upgrade replaced $second_list, to which the player had added a word"
cmp -s -- "$uz_tmp/unknown.dct" "$upgraded/$last_list" ||
  fail "an upgrade replaced $last_list, which no release shipped"
[ -z "$(find "$upgraded" -name '*.part')" ] || fail "an upgrade left a partial copy behind"

# Starts at once on the earlier release's lists (a game that ends at once
# stands in for the real one): every list ends up whole, as installed.
mkdir -p "$uz_tmp/quick/$UZ_GAMESDIR" "$(dirname -- "$uz_tmp/quick/$UZ_GAMEDATADIR")" \
  "$uz_tmp/quick/$UZ_GAMELIBDIR"
ln -s -- "$new_lists" "$uz_tmp/quick/$UZ_GAMEDATADIR"
cp -- "$launcher" "$uz_tmp/quick/$UZ_GAMESDIR/"
ln -s -- "$(type -P true)" "$uz_tmp/quick/$UZ_GAMELIBDIR/ultrazormi"
for round in 1 2 3; do
  for name in "$first_list" "$second_list"; do
    head -n -1 -- "$lists/$name" >"$upgraded/$name"
  done
  pids=()
  for _ in 1 2 3 4; do
    env -u XDG_DATA_HOME HOME="$upgrade_home" "$uz_tmp/quick/$UZ_GAMESDIR/$UZ_COMMAND" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "a command started with three others failed"
  done
  for name in "$first_list" "$second_list"; do
    cmp -s -- "$lists/$name" "$upgraded/$name" ||
      fail "four starts at once left $name other than installed (round $round)"
  done
  [ -z "$(find "$upgraded" -name '*.part')" ] || fail "starts at once left a partial copy behind"
done

# The command with no installed lists beside it says so and starts nothing.
mkdir -p "$uz_tmp/bare/bin"
cp -- "$launcher" "$uz_tmp/bare/bin/"
status=0
HOME=$uz_tmp/bare-home "$uz_tmp/bare/bin/$UZ_COMMAND" 2>"$uz_tmp/err" || status=$?
[ "$status" -eq 1 ] || fail "the command without lists ended with status $status"
grep -q 'no word list' "$uz_tmp/err" || fail "the command without lists gave no reason"
echo "command: first, second, linked and upgrading starts behave"

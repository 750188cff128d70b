# The command ultrazormi against a word added at the moment it starts: the
# command replaces a list still as an earlier release shipped it while the
# data tool adds a word to that very list, 0 to 30 ms after the start. Both
# take the directory's lock, so the word is never lost: it is either added
# to the replaced list, or it makes the list the player's own, which the
# command then leaves alone. A game that ends at once stands in for the real
# one. Then starts killed at a random moment while they replace every list:
# each list is always whole, the old version or the new, and the copy a
# killed start left is removed by the next start. Before those, a build of
# the lists killed midway: the command has it completed, or undone, before
# it compares and replaces lists. UZ_RACE_ROUNDS and
# UZ_KILL_ROUNDS set the number of rounds of each (300 by default).
source "$(dirname "$0")/lib.sh"
make_tmp
tree=$UZ_STAGE$UZ_PREFIX
release=$uz_tmp/release
home=$uz_tmp/home
dir=$home/.local/share/ultrazormi
rounds=${UZ_RACE_ROUNDS:-300}
kill_rounds=${UZ_KILL_ROUNDS:-300}

# The installed command and tool with a stand-in game, and the installed
# lists, whose shipped digests also know the older version of the raced list.
mkdir -p "$release/$UZ_GAMESDIR" "$release/$UZ_GAMEDATADIR" "$release/$UZ_GAMELIBDIR" "$dir"
cp -- "$tree/$UZ_GAMESDIR/$UZ_COMMAND" "$tree/$UZ_GAMESDIR/ultrazormi-data" "$release/$UZ_GAMESDIR/"
ln -s -- "$(type -P true)" "$release/$UZ_GAMELIBDIR/ultrazormi"
lists=$release/$UZ_GAMEDATADIR
cp -- "$tree/$UZ_GAMEDATADIR"/*.dct "$tree/$UZ_GAMEDATADIR/shipped-lists.sha256" "$lists/"
cp -- "$lists"/*.dct "$dir/"
list=df5_ad.dct
head -n -1 -- "$lists/$list" >"$uz_tmp/older.dct"
echo "$(sha256sum <"$uz_tmp/older.dct" | cut -d' ' -f1)  $list" >>"$lists/shipped-lists.sha256"
tool=$release/$UZ_GAMESDIR/ultrazormi-data
command=$release/$UZ_GAMESDIR/$UZ_COMMAND
word=ABYZZ
"$tool" --dir "$dir" lookup "$word" | grep -qx unknown || fail "$word is already in $list"

# A build killed once it had written its lists ("committed": they replace
# the old ones) or before ("prepared": they are removed), which made
# $list as an earlier release shipped it: finished first, the list is
# that release's and is replaced. A journal the tool cannot read leaves
# every list as it is, and the game starts all the same. The build's
# temporary file has a fresh name; only a committed journal names it.
temp=$list.int.K1lledB0ild0
for state in committed prepared damaged; do
  cp -- "$lists"/*.dct "$dir/"
  rm -f -- "$dir/lists.jnl" "$dir/$temp"
  case $state in
  committed)
    printf 'player list\r\n' >"$dir/$list"
    cp -- "$uz_tmp/older.dct" "$dir/$temp"
    ;;
  prepared)
    cp -- "$uz_tmp/older.dct" "$dir/$list"
    printf 'half a list' >"$dir/$temp"
    ;;
  damaged)
    cp -- "$uz_tmp/older.dct" "$dir/$list"
    ;;
  esac
  if [ "$state" = damaged ]; then
    printf 'not a journal\n' >"$dir/lists.jnl"
  else
    named=$temp
    [ "$state" = committed ] || named=
    printf 'ULTRAZORMI build journal 1\n%s\n\t%s\t%s\t%s\n' "$state" "$list" "$list.int" "$named" \
      >"$dir/lists.jnl"
  fi
  env -u XDG_DATA_HOME HOME="$home" "$command" 2>"$uz_tmp/err" ||
    fail "the command after a build killed ($state) failed: $(cat "$uz_tmp/err")"
  if [ "$state" = damaged ]; then
    [ -f "$dir/lists.jnl" ] && cmp -s -- "$uz_tmp/older.dct" "$dir/$list" ||
      fail "the command changed the lists behind a damaged journal"
    grep -qF "ultrazormi: the word lists were neither copied nor replaced: " "$uz_tmp/err" &&
      grep -qF "lists.jnl: not a build journal" "$uz_tmp/err" ||
      fail "behind a damaged journal the command said: $(cat "$uz_tmp/err")"
    rm -f -- "$dir/lists.jnl"
  else
    [ ! -e "$dir/lists.jnl" ] && [ ! -e "$dir/$temp" ] ||
      fail "the command left the build killed ($state) unfinished: $(ls -- "$dir")"
    cmp -s -- "$lists/$list" "$dir/$list" ||
      fail "after a build killed ($state), $list is not the release's: $(head -c 40 -- "$dir/$list")"
    [ ! -s "$uz_tmp/err" ] || fail "the command said: $(cat "$uz_tmp/err")"
  fi
done

lost=0
for ((round = 1; round <= rounds; round++)); do
  cp -- "$uz_tmp/older.dct" "$dir/$list"
  env -u XDG_DATA_HOME HOME="$home" "$command" &
  start=$!
  sleep "0.0$(printf '%02d' $((RANDOM % 31)))"
  "$tool" --dir "$dir" add "$word" >/dev/null || fail "add failed in round $round"
  wait "$start" || fail "the command failed in round $round"
  [ "$("$tool" --dir "$dir" lookup "$word")" = found ] || lost=$((lost + 1))
done
echo "command against add: the word was lost in $lost of $rounds rounds"
[ "$lost" -eq 0 ] || fail "a word added while the command started was lost in $lost of $rounds rounds"

# Every list as an earlier release shipped it, so that a start replaces all.
mkdir -p "$uz_tmp/older"
for installed in "$lists"/*.dct; do
  name=${installed##*/}
  head -n -1 -- "$installed" >"$uz_tmp/older/$name"
  echo "$(sha256sum <"$uz_tmp/older/$name" | cut -d' ' -f1)  $name" >>"$lists/shipped-lists.sha256"
done
left=0
for ((round = 1; round <= kill_rounds; round++)); do
  cp -- "$uz_tmp/older"/*.dct "$dir/"
  # In a process group of its own, killed whole: the command and the copy or
  # rename it runs, as a machine that stops would.
  setsid env -u XDG_DATA_HOME HOME="$home" "$command" &
  start=$!
  sleep "0.0$(printf '%02d' $((RANDOM % 31)))"
  kill -9 -- "-$start" 2>/dev/null || true
  wait "$start" 2>/dev/null || true
  for installed in "$lists"/*.dct; do
    name=${installed##*/}
    cmp -s -- "$installed" "$dir/$name" || cmp -s -- "$uz_tmp/older/$name" "$dir/$name" ||
      fail "a start killed in round $round left $name neither old nor new"
  done
  [ -z "$(find "$dir" -name '*.part')" ] || left=$((left + 1))
  env -u XDG_DATA_HOME HOME="$home" "$command" || fail "the start after a kill failed in round $round"
  [ -z "$(find "$dir" -name '*.part')" ] || fail "the start after a kill left a partial copy (round $round)"
  for installed in "$lists"/*.dct; do
    cmp -s -- "$installed" "$dir/${installed##*/}" ||
      fail "the start after a kill left ${installed##*/} old (round $round)"
  done
done
echo "starts killed at random: every list whole in $kill_rounds rounds; $left left a copy that the next start removed"

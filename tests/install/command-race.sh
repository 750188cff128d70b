# The command ultrazormi against a word added at the moment it starts: the
# command replaces a list still as an earlier release shipped it while the
# data tool adds a word to that very list, 0 to 30 ms after the start. Both
# take the directory's lock, so the word is never lost: it is either added
# to the replaced list, or it makes the list the player's own, which the
# command then leaves alone. A game that ends at once stands in for the real
# one. UZ_RACE_ROUNDS sets the number of rounds (300 by default).
source "$(dirname "$0")/lib.sh"
make_tmp
tree=$UZ_STAGE$UZ_PREFIX
release=$uz_tmp/release
home=$uz_tmp/home
dir=$home/.local/share/ultrazormi
rounds=${UZ_RACE_ROUNDS:-300}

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

# The command ultrazormi where other accounts and odd files are: links that
# another account of a shared game directory plants under the names of the
# copies, a replaced list's mode and group, a read-only list, a game
# directory of another account or a read-only one, leftovers of a killed
# start, and a lock held by a stopped writer. The accounts are bare numeric
# ids that the test, run as root, switches to; the installed tree is copied
# where they can reach it, wherever the build lives. A game that records how
# it was started stands in for the real one.
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || skip "needs root to switch to other accounts"
command -v setpriv >/dev/null || skip "needs setpriv (util-linux)"
make_tmp
chmod 755 "$uz_tmp"
tree=$UZ_STAGE$UZ_PREFIX
player=4242 other=4243 shared=4300

# as <uid> <command>...: runs the command as that account, in the shared group.
as() {
  local uid=$1
  shift
  setpriv --reuid="$uid" --regid="$uid" --groups="$shared" -- "$@"
}

# The installed command and lists with the stand-in game; the lists' digests
# also know an older version of df5_ad.dct, which a start replaces.
release=$uz_tmp/release
mkdir -p "$release/$UZ_GAMESDIR" "$release/$UZ_GAMEDATADIR" "$release/$UZ_GAMELIBDIR"
cp -- "$tree/$UZ_GAMESDIR/$UZ_COMMAND" "$release/$UZ_GAMESDIR/"
lists=$release/$UZ_GAMEDATADIR
cp -- "$tree/$UZ_GAMEDATADIR"/*.dct "$tree/$UZ_GAMEDATADIR/shipped-lists.sha256" "$lists/"
list=df5_ad.dct
head -n -1 -- "$lists/$list" >"$uz_tmp/older.dct"
echo "$(sha256sum <"$uz_tmp/older.dct" | cut -d' ' -f1)  $list" >>"$lists/shipped-lists.sha256"
cat >"$release/$UZ_GAMELIBDIR/ultrazormi" <<'EOF'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$UZ_GAME_RECORD"
# The command's lock must not outlive it.
if [ -e /proc/$$/fd/9 ]; then echo "the lock's descriptor is open" >>"$UZ_GAME_RECORD"; fi
EOF
chmod 755 "$release/$UZ_GAMELIBDIR/ultrazormi"
command=$release/$UZ_GAMESDIR/$UZ_COMMAND
chmod -R a+rX "$release"
record=$uz_tmp/records/started
mkdir -m 1777 "$uz_tmp/records"

# start <uid> <data home> [VAR=value...]: one start, standard error kept in
# $uz_tmp/err; returns the command's status.
start() {
  local uid=$1 data=$2 status=0
  shift 2
  rm -f -- "$record"
  (cd / && as "$uid" env -u DISPLAY -u WAYLAND_DISPLAY HOME=/nonexistent XDG_DATA_HOME="$data" \
    UZ_GAME_RECORD="$record" "$@" "$command") 2>"$uz_tmp/err" || status=$?
  return "$status"
}

mode_of() { stat -c %a -- "$1"; }
group_of() { stat -c %g -- "$1"; }

# A shared game directory of the player's, which the other account of the
# group may write in. The other account plants links under the copies' names
# of every process id to come, to a private file of the player's: the start
# must neither write the private file nor leave a link in a list's place,
# and leaves the other account's links alone.
mkdir -m 700 "$uz_tmp/player-home"
printf 'private notes of the player\n' >"$uz_tmp/player-home/notes"
chmod 600 "$uz_tmp/player-home/notes"
chown -R "$player:$player" "$uz_tmp/player-home"
cp -- "$uz_tmp/player-home/notes" "$uz_tmp/notes.before"
mkdir -p "$uz_tmp/shared/ultrazormi"
chown "$player:$shared" "$uz_tmp/shared" "$uz_tmp/shared/ultrazormi"
chmod 2775 "$uz_tmp/shared" "$uz_tmp/shared/ultrazormi"
game_dir=$uz_tmp/shared/ultrazormi
next=$(($(cat /proc/sys/kernel/ns_last_pid) + 1))
as "$other" /usr/bin/python3 - "$game_dir/$list" "$uz_tmp/player-home/notes" "$next" <<'EOF'
import os, sys
name, victim, first = sys.argv[1], sys.argv[2], int(sys.argv[3])
for pid in range(first, first + 3000):
    os.symlink(victim, f"{name}.{pid}.part")
EOF
planted=$(find "$game_dir" -maxdepth 1 -type l | wc -l)
start "$player" "$uz_tmp/shared" || fail "the start in a shared directory failed: $(cat "$uz_tmp/err")"
cmp -s -- "$uz_tmp/notes.before" "$uz_tmp/player-home/notes" ||
  fail "a link planted by another account made the start overwrite the player's private file"
[ -f "$game_dir/$list" ] && [ ! -L "$game_dir/$list" ] && cmp -s -- "$lists/$list" "$game_dir/$list" ||
  fail "a planted link took the place of $list: $(ls -l -- "$game_dir/$list")"
[ "$(find "$game_dir" -maxdepth 1 -type l | wc -l)" -eq "$planted" ] ||
  fail "the start removed links of another account"
[ "$(cat "$record")" = "$game_dir" ] || fail "the game did not start as it should in the shared directory: $(cat "$record")"
find "$game_dir" -maxdepth 1 -type l -delete

# A replaced list keeps its mode and group (the player is a member of it),
# and a list without any write permission stays as it is, even for root.
cp -- "$uz_tmp/older.dct" "$game_dir/$list"
chown "$player:$shared" "$game_dir/$list"
chmod 640 "$game_dir/$list"
start "$player" "$uz_tmp/shared" || fail "the start over an older list failed: $(cat "$uz_tmp/err")"
cmp -s -- "$lists/$list" "$game_dir/$list" || fail "the older $list was not replaced"
[ "$(mode_of "$game_dir/$list")" = 640 ] || fail "the replaced $list came back with mode $(mode_of "$game_dir/$list"), not 640"
[ "$(group_of "$game_dir/$list")" = "$shared" ] || fail "the replaced $list lost its group"
cp -- "$uz_tmp/older.dct" "$game_dir/$list"
chmod 444 "$game_dir/$list"
for uid in "$player" 0; do
  start "$uid" "$uz_tmp/shared" || fail "the start over a read-only list failed: $(cat "$uz_tmp/err")"
  cmp -s -- "$uz_tmp/older.dct" "$game_dir/$list" || fail "a read-only $list was replaced (uid $uid)"
done
chmod 644 "$game_dir/$list"

# The copy of a killed start of the player's own is removed; a file of that
# pattern of another account's, and a file of the player's of another name,
# stay.
printf 'half a list' >"$game_dir/df6_ad.dct.Ab3xYz09Qw.part"
printf 'half a list' >"$game_dir/df6_ad.dct.31337.part"
printf 'not ours' >"$game_dir/df7_ad.dct.Zz9yXx8wVv.part"
printf 'notes' >"$game_dir/df6_ad.dct.notes"
chown "$player" "$game_dir/df6_ad.dct.Ab3xYz09Qw.part" "$game_dir/df6_ad.dct.31337.part" \
  "$game_dir/df6_ad.dct.notes"
chown "$other" "$game_dir/df7_ad.dct.Zz9yXx8wVv.part"
start "$player" "$uz_tmp/shared" || fail "the start with leftovers failed: $(cat "$uz_tmp/err")"
[ ! -e "$game_dir/df6_ad.dct.Ab3xYz09Qw.part" ] && [ ! -e "$game_dir/df6_ad.dct.31337.part" ] ||
  fail "the player's own leftover copies were kept"
[ -f "$game_dir/df7_ad.dct.Zz9yXx8wVv.part" ] && [ -f "$game_dir/df6_ad.dct.notes" ] ||
  fail "the start removed a file it did not make"
rm -f -- "$game_dir/df7_ad.dct.Zz9yXx8wVv.part" "$game_dir/df6_ad.dct.notes"

# A lock held by a stopped writer: the start gives up after its wait, in
# words, having changed nothing.
cp -- "$uz_tmp/older.dct" "$game_dir/$list"
flock "$game_dir" sleep 9 &
holder=$!
sleep 0.3
begun=$(date +%s)
status=0
start "$player" "$uz_tmp/shared" || status=$?
waited=$(($(date +%s) - begun))
kill "$holder"
wait "$holder" 2>/dev/null || true
[ "$status" -eq 1 ] || fail "the start behind a held lock ended with status $status"
grep -q 'another program has been writing in it for 5 seconds' "$uz_tmp/err" ||
  fail "the start behind a held lock said: $(cat "$uz_tmp/err")"
[ "$waited" -ge 4 ] && [ "$waited" -le 8 ] || fail "the start waited $waited s for the lock"
cmp -s -- "$uz_tmp/older.dct" "$game_dir/$list" || fail "the start behind a held lock changed $list"

# A game directory the player may not write in, another account's or a
# read-only one of the player's own, while lists must be copied in: the
# start says so in words, and makes nothing there. Started from a menu
# (standard error no terminal, a display at hand), it hands the words to the
# game program, which shows them in a box.
mkdir -p "$uz_tmp/others/ultrazormi" "$uz_tmp/readonly/ultrazormi"
chown "$other:$other" "$uz_tmp/others/ultrazormi"
chown "$player:$player" "$uz_tmp/readonly/ultrazormi"
chmod 555 "$uz_tmp/readonly/ultrazormi"
for case in "others:it belongs to another user (uid $other), who has not let this user write in it" \
            "readonly:it is read-only (mode 555)"; do
  where=${case%%:*} why=${case#*:}
  status=0
  start "$player" "$uz_tmp/$where" || status=$?
  [ "$status" -eq 1 ] || fail "the start in the $where directory ended with status $status"
  grep -qF -- "ultrazormi: cannot copy the word list " "$uz_tmp/err" &&
    grep -qF -- "into the game directory $uz_tmp/$where/ultrazormi: $why" "$uz_tmp/err" ||
    fail "the start in the $where directory said: $(cat "$uz_tmp/err")"
  ! grep -q '\.part' "$uz_tmp/err" || fail "the start in the $where directory named a temporary file"
  [ "$(wc -l <"$uz_tmp/err")" -eq 1 ] || fail "the start in the $where directory said more than one line"
  [ ! -e "$record" ] || fail "the game started in the $where directory from a terminal"
  [ -z "$(ls -A "$uz_tmp/$where/ultrazormi")" ] || fail "the start made files in the $where directory"
  start "$player" "$uz_tmp/$where" DISPLAY=:99 || true
  [ "$(sed -n '2,$p' "$record" 2>/dev/null)" = "--show-start-failure=$(sed 's/^ultrazormi: //' "$uz_tmp/err")" ] ||
    fail "started from a menu in the $where directory, the game was not given the words: $(cat "$record" 2>/dev/null)"
done
echo "command: planted links, modes, read-only lists, leftovers, a held lock and unwritable directories behave"

#!/usr/bin/env bash
# Installs what the game needs, builds it, prepares the game directory
# build/game (copying in only the word lists it lacks, so added words and
# scores survive every later run) and starts the game there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" play
"$top/scripts/build.sh" -DULTRAZORMI_BUILD_TESTS=OFF -DULTRAZORMI_BUILD_BENCHMARKS=OFF
build=${UZ_BUILD_DIR:-$top/build}
game=${UZ_GAME_DIR:-$build/game}
mkdir -p "$game"
for list in "$top"/data/*.dct; do
  [ -e "$list" ] || continue
  [ -e "$game/$(basename "$list")" ] || cp "$list" "$game/"
done
# A list that check dislikes (one damaged by hand or by an older version)
# never keeps the game from starting: the problems are told, file and line,
# and play goes on; `ultrazormi-data remove WORD` mends a misplaced word.
if ! problems=$("$build/src/tool/ultrazormi-data" --dir "$game" check 2>&1); then
  echo "play.sh: warning: the word lists in $game have problems; the game starts all the same:" >&2
  printf '%s\n' "$problems" | sed 's/^/  /' >&2
fi
if [ -x "$build/src/app/ultrazormi" ]; then
  # Without a display the toolkit would abort with a long message of its own.
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "play.sh: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set); the game is built: $build/src/app/ultrazormi" >&2
    exit 1
  fi
  cd "$game" && exec "$build/src/app/ultrazormi"
fi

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
"$build/src/tool/ultrazormi-data" --dir "$game" check
if [ -x "$build/src/app/ultrazormi" ]; then
  cd "$game" && exec "$build/src/app/ultrazormi"
fi

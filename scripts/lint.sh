#!/usr/bin/env bash
# Checks the format of every C++ source against .clang-format and runs the
# analyser of .clang-tidy on src/, with the compile commands of a build that
# scripts/test.sh has made (UZ_BUILD_DIR, build/ by default). Any difference
# or finding fails. CI runs it after the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
build=${UZ_BUILD_DIR:-$top/build}
cd "$top"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "lint: ${#sources[@]} sources formatted as .clang-format says"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json: run scripts/test.sh first" >&2
  exit 1
fi
# Only the findings are shown, not the tool's counts of what it left out of
# Qt's headers.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$top/src/" >"$log" 2>&1 || status=$?
grep -v -E '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter=|^$' "$log" || true
[ "$status" -eq 0 ] || { echo "lint: clang-tidy found problems in src/" >&2; exit 1; }
echo "lint: clang-tidy found nothing in src/"

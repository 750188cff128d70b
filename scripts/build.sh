#!/usr/bin/env bash
# Configures and builds into build/ (or $UZ_BUILD_DIR). Extra arguments go to
# the configure step.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

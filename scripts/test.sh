#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test with CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
"$top/scripts/build.sh" "$@"
build=${UZ_BUILD_DIR:-$top/build}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

#!/usr/bin/env bash
# Installs what the tests need, builds, and runs the default tier with CTest:
# every test but the long measurements labelled slow (.ci/run runs those
# after it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
# The tests are switched on explicitly: the play command builds into the same
# directory with them off.
"$top/scripts/build.sh" -DULTRAZORMI_BUILD_TESTS=ON -DULTRAZORMI_BUILD_BENCHMARKS=ON "$@"
build=${UZ_BUILD_DIR:-$top/build}
ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)" -LE slow

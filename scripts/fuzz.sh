#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (-fsanitize=fuzzer,address,undefined)
# in build-fuzz/ (or $UZ_FUZZ_BUILD_DIR) and runs every target at once, each
# for SECONDS seconds (default 60). Fails when any target crashes, leaks, hits
# a sanitizer report or breaks one of its invariants; the input that did it is
# kept in build-fuzz/artifacts/<target>/.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: wordlist scorefile
#        caption scorerecord listtools; default all)
#
# Each run starts from the committed seeds in tests/fuzz/corpus/<target> and
# grows a working corpus in build-fuzz/corpus/<target>, which later runs reuse.
# A longer session, e.g. ten minutes per target, all of them in parallel:
#     scripts/fuzz.sh 600
# or one target for an hour on several cores (libFuzzer's own workers):
#     scripts/fuzz.sh            # once, to build
#     build-fuzz/fuzz/fuzz_wordlist -max_total_time=3600 -jobs=8 -workers=8 \
#         build-fuzz/corpus/wordlist tests/fuzz/corpus/wordlist
# The execution counts are in build-fuzz/logs/<target>.log ("#N DONE" line).
# To replay a crash: build-fuzz/fuzz/fuzz_<target> build-fuzz/artifacts/<target>/crash-...
# A fault worth keeping becomes a file in tests/fuzz/corpus/<target>/, which
# the ordinary tests replay (fuzz_replay_<target>). To shrink a grown corpus
# before committing seeds from it, use libFuzzer's -merge=1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(wordlist scorefile caption scorerecord listtools)
build=${UZ_FUZZ_BUILD_DIR:-$top/build-fuzz}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (scripts/packages-test.txt)" >&2; exit 1; }

cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DULTRAZORMI_BUILD_GUI=OFF -DULTRAZORMI_BUILD_TESTS=OFF -DULTRAZORMI_BUILD_BENCHMARKS=OFF \
  -DULTRAZORMI_BUILD_FUZZERS=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The targets write their list and score files many thousand times a second:
# a tmpfs keeps that (and its syncs) off the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

mkdir -p "$build/logs"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" "$top/tests/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o '^#[0-9]*[[:space:]]*DONE' "$build/logs/$t.log" | grep -o '[0-9]*' | tail -1)
    echo "fuzz_$t: ok, ${runs:-?} executions in ${seconds}s"
  else
    status=1
    echo "fuzz_$t: FAILED (log: $build/logs/$t.log, inputs: $build/artifacts/$t/)" >&2
    grep -E 'ERROR|invariant broken|SUMMARY|Test unit written' "$build/logs/$t.log" | head -20 >&2 || true
  fi
done
exit $status

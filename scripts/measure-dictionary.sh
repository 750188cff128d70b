#!/usr/bin/env bash
# Counts the instructions (valgrind's callgrind, Ir) that each dictionary
# operation of bench/dictionary_bench takes per call: the look-ups, the draw
# and the insertion, on the list of 2 000 words and on the one of 100 000.
# Unlike the benchmark's times, the counts do not move with the machine's
# load, so two builds can be compared to a fraction of a per cent.
#
# Each benchmark runs alone under callgrind twice: once for a single call
# (--benchmark_min_time=0), the first call of a run, which costs more than
# the next ones; once for UZ_DICT_MIN_TIME (0.5 s by default, some hundred to
# some ten thousand calls under valgrind), whose mean is the cost per call.
# A figure is the inclusive cost of every call of the dictionary's method
# (the look-up, the draw, the insertion), divided by the number of calls.
# The draw's mean depends on which words were drawn, hence on the number of
# calls, which the machine's speed sets: the data tool's draws below, with a
# fixed seed, are the figure to compare for it.
#
# Then the data tool's dictionary commands, each a whole process under
# callgrind, in a fresh game directory holding the lists of data/. Builds
# dictionary_bench into build/ (or $UZ_BUILD_DIR) first; the build needs
# -DULTRAZORMI_BUILD_BENCHMARKS=ON, as scripts/test.sh configures it.
#
#   scripts/measure-dictionary.sh          # table on stdout
#   UZ_KEEP=/tmp/cg scripts/measure-dictionary.sh   # keeps the callgrind files
#
# Needs valgrind and python3.
set -euo pipefail
export LC_ALL=C
# Qt seeds its hash tables at random in each process, which moves a
# look-up's count by up to 2 % from run to run; a fixed seed keeps it to a
# few instructions.
export QT_HASH_SEED=0
top=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$top/build}
min_time=${UZ_DICT_MIN_TIME:-0.5}
keep=${UZ_KEEP:-}

for tool in valgrind python3; do
    command -v "$tool" >/dev/null || { echo "measure-dictionary: $tool is missing" >&2; exit 1; }
done
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dictionary_bench >/dev/null
bench="$build/bench/dictionary_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmark and the dictionary methods its loop calls: alternatives
# separated by "|", the first found in the run counted; an alternative of
# several methods joined by "+" counts their costs together, per call of the
# last (a draw that is the choice of a list, then a word from it).
cases=(
    "BM_LookUpFirst:lookUpWord"
    "BM_LookUpMiddle:lookUpWord"
    "BM_LookUpAbsentInBlock:lookUpWord"
    "BM_LookUpAbsentInitial:lookUpWord"
    "BM_Draw:drawHiddenWord|drawWordListIndex+drawWordFrom"
    "BM_Insert:addWordToDictionary"
)

# Sums the calls of each uz::Dictionary::<method>(...) in a callgrind file
# and their inclusive cost over every caller, for the first alternative of
# the methods given (see the cases above) that was called; prints "calls
# cost method". Names are compressed in the file: a name is given once with
# its number, "(n) name", then by "(n)" alone.
method_cost() {
    python3 - "$1" "$2" <<'EOF2'
import re, sys
path, wanted = sys.argv[1:]
names = {}
target = None
calls, cost = {}, {}
pending = None
with open(path) as f:
    for line in f:
        if pending:
            fields = line.split()
            cost[pending] = cost.get(pending, 0) + (int(fields[1]) if len(fields) > 1 else 0)
            pending = None
            continue
        m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
        if m:
            if m.group(2):
                names[m.group(1)] = m.group(2)
            if line.startswith("cfn="):
                target = names.get(m.group(1), "")
            continue
        if line.startswith("calls=") and target:
            found = re.match(r"uz::Dictionary::(\w+)\(", target)
            if found:
                calls[found.group(1)] = calls.get(found.group(1), 0) + int(line[6:].split()[0])
                pending = found.group(1)
for alternative in wanted.split("|"):
    methods = alternative.split("+")
    if all(calls.get(m) for m in methods):
        print(calls[methods[-1]], sum(cost.get(m, 0) for m in methods), alternative)
        break
else:
    print(0, 0, wanted)
EOF2
}

# One benchmark under callgrind with the given minimum time; prints
# "calls cost methods" of the methods.
bench_cost() {
    local name=$1 size=$2 method=$3 time=$4 out
    out="$work/callgrind.$name.$size.$time"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" \
        --benchmark_filter="^$name/$size\$" --benchmark_min_time="$time" >/dev/null 2>&1
    method_cost "$out" "$method"
}

echo "| benchmark | method | first call, Ir | calls in ${min_time} s | mean per call, Ir |"
echo "|---|---|---:|---:|---:|"
for entry in "${cases[@]}"; do
    name=${entry%%:*}
    method=${entry#*:}
    for size in 2000 100000; do
        # A minimum time of 0 runs the loop once: the first call alone, the
        # same in every run.
        read -r first_calls first found < <(bench_cost "$name" "$size" "$method" 0)
        read -r calls cost _ < <(bench_cost "$name" "$size" "$method" "$min_time")
        if ((first_calls != 1 || calls == 0)); then
            echo "measure-dictionary: $name/$size: $first_calls and $calls calls of uz::Dictionary::$method" >&2
            exit 1
        fi
        printf '| %s/%s | %s | %s | %s | %s |\n' "$name" "$size" "$found" "$first" "$calls" \
            "$(awk -v c="$cost" -v n="$calls" 'BEGIN { printf "%.0f", c / n }')"
    done
done

# The data tool's dictionary commands, whole processes, in a fresh game
# directory holding the lists of data/: the same instructions at every run
# (the draw with a fixed seed), start-up of the process included.
tool="$build/src/tool/ultrazormi-data"
cmake --build "$build" --parallel "$(nproc)" --target ultrazormi-data >/dev/null
echo
echo "| data tool command | instructions (Ir) |"
echo "|---|---:|"
tool_commands=(
    "lookup ARBRE"
    "lookup AXUVO"
    "accepts AWVRE ARBRE ZEBRE"
    "draw 5 --seed 7"
    "draw 7 --seed 7"
    "--lang en draw 6 --seed 7"
    "add AWVRE"
    "remove AWVRE"
)
mkdir "$work/game"
cp "$top"/data/*.dct "$work/game"/
for command in "${tool_commands[@]}"; do
    out="$work/callgrind.tool.${command// /_}"
    # shellcheck disable=SC2086 # the command's words are its arguments
    valgrind --tool=callgrind --callgrind-out-file="$out" "$tool" --dir "$work/game" $command \
        >/dev/null 2>&1
    printf '| %s | %s |\n' "$command" "$(awk '/^(summary|totals):/ { print $2; exit }' "$out")"
done
echo
echo "valgrind $(valgrind --version | sed 's/^valgrind-//'), --benchmark_min_time=$min_time, $(date -u +%Y-%m-%d)."
if [[ -n $keep ]]; then
    mkdir -p "$keep"
    cp "$work"/callgrind.* "$keep"/
    echo "callgrind files kept in $keep"
fi

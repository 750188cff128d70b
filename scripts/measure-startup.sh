#!/usr/bin/env bash
# Measures the game's start-up against the smallest Qt Widgets program, both
# timed to the first paint of their main window (bench/startup), offscreen
# and under Xvfb: median wall time and median processor time (user + system
# of the program, all its threads; under Xvfb the X server's own work is not
# in it) of repeated runs, peak resident memory (/usr/bin/time), total
# instructions (valgrind's callgrind), and the ratios game/minimal. Builds
# the two programs into build/ (or $UZ_BUILD_DIR) first.
#
# Refuses to measure while the font cache is being rebuilt (fc-cache running,
# or fontconfig finding a font directory whose cache is missing or stale):
# each program would then scan fonts itself, which weighs on both alike and
# hides the ratio. The check runs again after the runs.
#
#   scripts/measure-startup.sh            # 21 runs per figure, table on stdout
#   UZ_RUNS=41 scripts/measure-startup.sh
#
# With --idle, measures instead the processor time the game itself takes
# while left alone for UZ_IDLE_SECONDS (60) under Xvfb, driven with xdotool
# from the language dialog into the given state: "title" (French chosen, the
# title window in front) or "training" (a training run started by the menu
# and the name dialog, its clock ticking once a second).
#
#   scripts/measure-startup.sh --idle training
#
# With --forward, measures instead how long each window's first
# bring-forward takes (its controls made, then the window drawn whole)
# against a second drawing, median of UZ_FORWARD_RUNS (11) runs, offscreen
# and under Xvfb.
#
# Needs valgrind, time (for /usr/bin/time), python3, fontconfig, xvfb, xauth
# and xdotool.
set -euo pipefail
export LC_ALL=C
top=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$top/build}
runs=${UZ_RUNS:-21}
rss_runs=${UZ_RSS_RUNS:-5}

# One platform's row set; runs inside the display it measures.
measure_platform() {
    local platform=$1 label=$2
    local game="$build/bench/startup/startup_game"
    local minimal="$build/bench/startup/startup_minimal"
    export QT_QPA_PLATFORM=$platform
    local -A wall cpu rss ir
    local prog i
    "$game" >/dev/null 2>&1 # warm-up: caches, and the game's score files
    "$minimal" >/dev/null 2>&1
    # The two programs take turns, so a change of load on the machine
    # weighs on both alike.
    : >"$work/times.game" && : >"$work/times.minimal"
    for ((i = 0; i < runs; i++)); do
        run_times "$game" >>"$work/times.game"
        run_times "$minimal" >>"$work/times.minimal"
    done
    for prog in game minimal; do
        local exe=${!prog}
        wall[$prog]=$(cut -d ' ' -f 1 "$work/times.$prog" | median | awk '{ printf "%.1f", $1 / 1000 }')
        cpu[$prog]=$(cut -d ' ' -f 2 "$work/times.$prog" | median | awk '{ printf "%.1f", $1 / 1000 }')
        rss[$prog]=$(median_peak_rss "$exe")
        ir[$prog]=$(total_instructions "$exe")
    done
    for prog in game minimal; do
        printf '| %s | %s | %s | %s | %s | %s |\n' "$label" "$prog" "${wall[$prog]}" "${cpu[$prog]}" \
            "${rss[$prog]}" "${ir[$prog]}"
    done
    printf '| %s | %s | %s | %s | %s | %s |\n' "$label" "game/minimal" \
        "$(ratio "${wall[game]}" "${wall[minimal]}")" \
        "$(ratio "${cpu[game]}" "${cpu[minimal]}")" \
        "$(ratio "${rss[game]}" "${rss[minimal]}")" \
        "$(ratio "${ir[game]}" "${ir[minimal]}")"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Wall time and processor time (user + system, every thread) of one run of
# the program, from its start to its exit at the first paint, in
# microseconds: "wall cpu".
run_times() {
    python3 -c '
import os, subprocess, sys, time
start = time.perf_counter()
child = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, _, usage = os.wait4(child.pid, 0)
wall = time.perf_counter() - start
print(round(wall * 1e6), round((usage.ru_utime + usage.ru_stime) * 1e6))
' "$1"
}

# Fails when the font cache is being rebuilt: fc-cache running, or
# fontconfig scanning a font directory because its cache is missing or stale
# (its debug output names each directory it scans).
check_font_cache() {
    local when=$1 scanned
    if pgrep -x fc-cache >/dev/null; then
        echo "measure-startup: fc-cache is rebuilding the font cache $when; measure again once it is done" >&2
        exit 1
    fi
    scanned=$(FC_DEBUG=128 fc-list 2>/dev/null | grep -c '^[[:space:]]*Scanning dir' || true)
    if ((scanned > 0)); then
        echo "measure-startup: the font cache was stale $when ($scanned font directories scanned);" \
            "run fc-cache, then measure again" >&2
        exit 1
    fi
}

# Peak resident set size in KiB.
median_peak_rss() {
    local exe=$1 i
    for ((i = 0; i < rss_runs; i++)); do
        /usr/bin/time -f '%M' -o "$work/rss" "$exe" >/dev/null 2>&1
        tail -n 1 "$work/rss"
    done | median
}

# Total instructions executed (callgrind's Ir) from the start to the exit.
total_instructions() {
    local exe=$1 out
    out="$work/callgrind.$(basename "$exe").$QT_QPA_PLATFORM"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$exe" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# Processor time (user + system) of process pid so far, threads that have
# ended included, in clock ticks.
cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Waits up to 10 s for a visible window whose name matches, prints its id.
wait_window() {
    local i id
    for ((i = 0; i < 100; i++)); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "measure-startup: no window named $1" >&2
    return 1
}

# Runs inside Xvfb: starts the game in a fresh game directory, brings it to
# the state asked for, then samples its processor time around the idle span.
measure_idle_inner() {
    local state=$1 game_dir=$work/game seconds=${UZ_IDLE_SECONDS:-60}
    cp "$top"/data/*.dct "$game_dir"/
    export QT_QPA_PLATFORM=xcb
    (cd "$game_dir" && exec "$build/src/app/ultrazormi") >"$work/game.log" 2>&1 &
    local pid=$!
    local dialog main
    dialog=$(wait_window '^Version$')
    xdotool windowfocus --sync "$dialog"
    xdotool key Return # the French button has the focus
    main=$(wait_window '^ ULTRAZORMI$')
    if [[ $state == training ]]; then
        sleep 0.5
        xdotool windowfocus --sync "$main"
        xdotool key alt+z
        sleep 0.3
        xdotool key e
        local names
        names=$(wait_window '^ULTRAZORMI$')
        xdotool windowfocus --sync "$names"
        xdotool type --delay 20 IDLE
        xdotool key Return
    fi
    sleep 2 # let the start settle: lists opened, first ticks
    [[ -n ${UZ_IDLE_PNG:-} ]] && import -window root "$UZ_IDLE_PNG"
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v st="$state" 'BEGIN {
        printf "| %s | %d | %d ms | %.3f %% |\n", st, s, 1000 * d / hz, 100 * d / hz / s }'
}

# Runs startup_forward UZ_FORWARD_RUNS times on the platform given and prints
# the median first and second drawing of each window, in milliseconds.
measure_forward() {
    local platform=$1 label=$2 i
    export QT_QPA_PLATFORM=$platform
    : >"$work/forward"
    for ((i = 0; i < ${UZ_FORWARD_RUNS:-11}; i++)); do
        (cd "$work/game" && "$build/bench/startup/startup_forward" 2>/dev/null) >>"$work/forward"
    done
    python3 -c '
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, first, second = line.rstrip("\n").split("\t")
    rows.setdefault(name, []).append((float(first), float(second)))
for name, times in rows.items():
    first = statistics.median(t[0] for t in times)
    second = statistics.median(t[1] for t in times)
    print(f"| {sys.argv[2]} | {name} | {first:.2f} | {second:.2f} |")
' "$work/forward" "$label"
}

if [[ ${1:-} == --forward-inner ]]; then
    work=$3
    measure_forward "$2" "$4"
    exit 0
fi

# With --forward, the time each window's first bring-forward takes (its
# controls made and the window drawn) against a second drawing, offscreen
# and under Xvfb.
if [[ ${1:-} == --forward ]]; then
    cmake -S "$top" -B "$build" >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target startup_forward >/dev/null
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/game" "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    echo "| platform | window | first bring-forward, median ms | drawn again, median ms |"
    echo "|---|---|---:|---:|"
    measure_forward offscreen offscreen
    xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --forward-inner xcb "$work" Xvfb
    exit 0
fi

if [[ ${1:-} == --idle-inner ]]; then
    work=$3
    measure_idle_inner "$2"
    exit 0
fi

if [[ ${1:-} == --idle ]]; then
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "measure-startup: $tool is missing" >&2; exit 1; }
    done
    cmake -S "$top" -B "$build" >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target ultrazormi >/dev/null
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/game" "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    echo "| state | seconds left alone | processor time of the game | share of one core |"
    echo "|---|---:|---:|---:|"
    xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --idle-inner "${2:-training}" "$work"
    exit 0
fi

if [[ ${1:-} == --inner ]]; then
    # Called back under xvfb-run with the work folder already made.
    work=$3
    cd "$work/game"
    measure_platform "$2" "$4"
    exit 0
fi

for tool in valgrind /usr/bin/time xvfb-run python3 fc-list; do
    command -v "$tool" >/dev/null || { echo "measure-startup: $tool is missing" >&2; exit 1; }
done
check_font_cache "before measuring"

cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target startup_game startup_minimal >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/game" "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# Kept for callgrind_annotate when UZ_KEEP is set.
keep=${UZ_KEEP:-}

echo "| platform | program | wall to first paint, median ms | processor time, median ms | peak RSS, KiB | instructions (Ir) |"
echo "|---|---|---:|---:|---:|---:|"
(cd "$work/game" && measure_platform offscreen offscreen)
xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --inner xcb "$work" Xvfb
check_font_cache "while measuring"
echo
echo "Runs per wall figure: $runs; per RSS figure: $rss_runs; Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')," \
    "$(nproc) cores, $(date -u +%Y-%m-%d)."
if [[ -n $keep ]]; then
    mkdir -p "$keep"
    cp "$work"/callgrind.* "$keep"/
    echo "callgrind files kept in $keep"
fi

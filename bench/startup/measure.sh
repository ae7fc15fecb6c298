#!/bin/sh
# Start-up as a whole process: the program and the bare main window (bare_window_startup) each
# started RUNS times on the X display in DISPLAY (an Xvfb of its own), quitting after their first
# paint; prints the median wall and processor milliseconds of each and their ratios.
#   bench/startup/measure.sh BUILD_DIR [RUNS]
set -eu
build=${1:?build directory}
runs=${2:-21}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export VOYAGO_QUIT_WHEN_SHOWN=1 VOYAGO_NO_SPLASH=1 VOYAGO_INI="$scratch/GPS.ini"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
    : >"$scratch/times"
    "$@" >/dev/null 2>&1  # warm-up
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        /usr/bin/time -f '%U %S' -o "$scratch/cpu" "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo "$(((end - start) / 1000)) $(cat "$scratch/cpu")" >>"$scratch/times"
        i=$((i + 1))
    done
    wall=$(awk '{ print $1 / 1000 }' "$scratch/times" | median)
    cpu=$(awk '{ print ($2 + $3) * 1000 }' "$scratch/times" | median)
    echo "$wall $cpu"
}

set -- $(measure "$build/voyago") $(measure "$build/bare_window_startup")
echo "voyago: wall $1 ms, cpu $2 ms; bare main window: wall $3 ms, cpu $4 ms (cpu in 10 ms steps)"
awk -v a="$1" -v b="$3" -v c="$2" -v d="$4" \
    'BEGIN { printf "ratio: wall %.2f, cpu %.2f\n", a / b, (d > 0 ? c / d : 0) }'

#!/bin/sh
# Start-up as a whole process: the program and the bare main window (bare_window_startup) each
# started RUNS times, in turn, on the X display in DISPLAY (an Xvfb of its own), quitting after
# their first paint; prints the median wall and processor milliseconds of each and their ratios.
# The processor time is the child's own resource usage (microseconds), not the 10 ms steps of
# time(1).
#   bench/startup/measure.sh BUILD_DIR [RUNS]
set -eu
build=${1:?build directory}
runs=${2:-21}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export VOYAGO_QUIT_WHEN_SHOWN=1 VOYAGO_NO_SPLASH=1 VOYAGO_INI="$scratch/GPS.ini"

python3 - "$runs" "$build/voyago" "$build/bare_window_startup" <<'PY'
import os, statistics, subprocess, sys, time

runs, programs = int(sys.argv[1]), sys.argv[2:]

def once(program):
    start = time.perf_counter()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000

for program in programs:
    once(program)  # warm-up
samples = {program: [] for program in programs}
for _ in range(runs):
    for program in programs:
        samples[program].append(once(program))
(vw, vc), (bw, bc) = [
    (statistics.median(s[0] for s in samples[p]), statistics.median(s[1] for s in samples[p]))
    for p in programs]
print(f"voyago: wall {vw:.1f} ms, cpu {vc:.1f} ms; "
      f"bare main window: wall {bw:.1f} ms, cpu {bc:.1f} ms ({runs} runs each, in turn)")
print(f"ratio: wall {vw / bw:.2f}, cpu {vc / bc:.2f}")
PY

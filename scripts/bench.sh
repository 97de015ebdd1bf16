#!/usr/bin/env bash
# The game's speed goals, measured and printed as ratios in one run (they are measured, not
# asserted: the script fails only when a measurement cannot be made):
#   level     a whole level simulated headless against real time (the level with the most monsters,
#             picked from the data; goal: at least 1000 times)
#   start-up  a windowed run to its first drawn frame (--screenshot at 0 s) against the floor, a bare
#             GLFW window with a GL ES 2 context that is cleared and read back; timed in alternating
#             runs under one xvfb server, medians compared (goal: at most 1.5 times the floor)
#   web       the browser download, .wasm + .js + .data compressed with gzip -9 (goal: at most 0.8 MB);
#             measured on build-web/ (scripts/build-web.sh), skipped when it is not there
#   memory    the peak resident memory of a windowed game played by the good bot (goal: at most 120 MB)
# Needs build/ with the benchmarks (scripts/setup.sh test), xvfb-run and python3.
#   scripts/bench.sh                 all four
#   BENCH_RUNS=N                     start-up runs of each program (default 9)
#   BENCH_MEMORY_SECONDS=S           how long the windowed game is played (default 90 game seconds,
#                                    in real time)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
runs=${BENCH_RUNS:-9}
memory_seconds=${BENCH_MEMORY_SECONDS:-90}
for exe in kingsroll level_bench start_floor; do
  [ -x "$build/$exe" ] || { echo "bench: $build/$exe not built (cmake --build $build --target $exe)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "bench: xvfb-run not found (Debian: xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== level (headless)"
# Exit status 2: measured, but the battle did not end within its limit (the line says so).
level_line=$("$build/level_bench" 3) || [ $? -eq 2 ]
echo "$level_line"
level_ratio=$(sed -n 's/.*: \([0-9.]*\) x real time$/\1/p' <<<"$level_line")

echo "== start-up (windowed, under xvfb, $runs alternating runs)"
cat > "$work/startup.py" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
game, floor, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
times = {"floor": [], "game": []}
for i in range(runs):
    for name in ("floor", "game") if i % 2 == 0 else ("game", "floor"):
        data = tempfile.mkdtemp(dir=work)
        cmd = [floor] if name == "floor" else [game, "--screenshot", os.path.join(data, "first.png"), "--seconds", "0",
                                               "--data-dir", data]
        t = time.perf_counter()
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times[name].append(time.perf_counter() - t)
        if r.returncode != 0:
            sys.exit(f"bench: {name} run failed: {r.stderr.decode(errors='replace').strip()}")
f, g = statistics.median(times["floor"]), statistics.median(times["game"])
print(f"floor {f:.3f} s, game {g:.3f} s (medians; game runs {min(times['game']):.3f}..{max(times['game']):.3f} s)")
print(f"RATIO {g / f:.2f}")
PY
startup_out=$(xvfb-run -a python3 "$work/startup.py" "$build/kingsroll" "$build/start_floor" "$runs" "$work")
grep -v '^RATIO' <<<"$startup_out"
startup_ratio=$(sed -n 's/^RATIO //p' <<<"$startup_out")

echo "== web download (gzip -9)"
web_ratio=""
if [ -f build-web/kingsroll.wasm ] && [ -f build-web/kingsroll.js ] && [ -f build-web/kingsroll.data ]; then
  total=0
  for f in kingsroll.wasm kingsroll.js kingsroll.data; do
    n=$(gzip -9c "build-web/$f" | wc -c)
    printf '%-16s %8d bytes (%d raw)\n' "$f" "$n" "$(stat -c %s "build-web/$f")"
    total=$((total + n))
  done
  echo "total            $total bytes"
  web_ratio=$(awk -v t="$total" 'BEGIN { printf "%.2f", t / 800000 }')
else
  echo "build-web/ has no build: run scripts/build-web.sh (skipped)"
fi

echo "== memory (windowed, good bot, $memory_seconds game seconds)"
cat > "$work/memory.py" <<'PY'
import resource, subprocess, sys, tempfile
game, seconds, work = sys.argv[1], sys.argv[2], sys.argv[3]
data = tempfile.mkdtemp(dir=work)
r = subprocess.run([game, "--autoplay", "good", "--seconds", seconds, "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
if r.returncode != 0:
    sys.exit(f"bench: the windowed game failed: {r.stderr.decode(errors='replace').strip()}")
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024  # KiB to MiB
print(f"peak resident memory {peak:.1f} MB")
print(f"RATIO {peak / 120:.2f}")
PY
memory_out=$(xvfb-run -a python3 "$work/memory.py" "$build/kingsroll" "$memory_seconds" "$work")
grep -v '^RATIO' <<<"$memory_out"
memory_ratio=$(sed -n 's/^RATIO //p' <<<"$memory_out")

echo "== ratios"
awk -v r="$level_ratio" 'BEGIN { printf "level     %8.2f of the goal (%s x real time, goal >= 1000 x)  %s\n", r / 1000, r, (r >= 1000 ? "met" : "NOT met") }'
awk -v r="$startup_ratio" 'BEGIN { printf "start-up  %8.2f x the floor (goal <= 1.5 x)  %s\n", r, (r <= 1.5 ? "met" : "NOT met") }'
if [ -n "$web_ratio" ]; then
  awk -v r="$web_ratio" 'BEGIN { printf "web       %8.2f of 0.8 MB (goal <= 1)  %s\n", r, (r <= 1 ? "met" : "NOT met") }'
else
  echo "web       (not measured: no web build)"
fi
awk -v r="$memory_ratio" 'BEGIN { printf "memory    %8.2f of 120 MB (goal <= 1)  %s\n", r, (r <= 1 ? "met" : "NOT met") }'

#!/usr/bin/env bash
# Builds the benchmarks, runs them and prints one table: figure, value, goal.
#   RUNS=5 (default)  runs of each whole-process figure; the median is printed.
# Figures are medians; on a busy machine they move, so read them beside the machine's load.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
jobs=$(( $(nproc 2>/dev/null || echo 2) < 8 ? $(nproc 2>/dev/null || echo 2) : 8 ))

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVO_WERROR=ON
fi
cmake --build build -j "$jobs" --target zuvo zuvo_window zuvo_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level=(--scene Level --input content/demo-input.json --until level-end)

# One frame of the runner on its course, a level start, and a whole one-frame process of Lv1 (its
# CPU time), from the benchmark harness.
build/zuvo_bench --benchmark_filter='BM_RunnerFrame|BM_LevelSceneReload|BM_RunnerLevelToEnd|BM_OneFrameProcess/1/|BM_StackSquadFrame|BM_BossHeaviestFrame|BM_ThirtyChasingTenFlyingFrame|BM_BotPerFrame' \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/bench.json" 2>/dev/null

# The scaling benchmarks: each row at several counts (one repetition each; they time many frames).
build/zuvo_bench --benchmark_filter='BM_Scale' --benchmark_format=json >"$work/scaling.json" 2>/dev/null

# Whole headless processes of Lv1, start to end, each with a fresh save.
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  start=$(date +%s.%N)
  build/zuvo --headless --data-dir "$work/data" "${level[@]}" --report "$work/headless-$i.json" >/dev/null
  echo "$start $(date +%s.%N)" >"$work/time-$i"
done

# Every level of levelOrder played to its end by the bot, each a whole process with a fresh save.
places=$(python3 -c 'import json; print(len(json.load(open("content/assets/Config/GameConfig.json"))["fields"]["levelOrder"]))')
for place in $(seq "$places"); do
  for i in $(seq "$runs"); do
    rm -rf "$work/data"
    start=$(date +%s.%N)
    build/zuvo --headless --data-dir "$work/data" --level "$place" --bot win --seed 1 --until level-end \
      --report "$work/place-$place-$i.json" >/dev/null
    echo "$start $(date +%s.%N)" >"$work/place-time-$place-$i"
  done
  printf '.' >&2
done
echo >&2

# Libraries a headless run loads (at start and later).
rm -rf "$work/data"
LD_DEBUG=files build/zuvo --headless --data-dir "$work/data" "${level[@]}" --report /dev/null \
  2>"$work/ld.txt" >/dev/null
libraries=$(grep -c 'calling init:' "$work/ld.txt" || true)

# Offscreen Lv1 drawn to its end: peak memory, and its growth after the first second.
offscreen=0
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  if build/zuvo --offscreen --data-dir "$work/data" "${level[@]}" --report "$work/off-$i.json" >/dev/null 2>&1; then
    offscreen=1
  fi
done

python3 - "$work" "$runs" "$libraries" "$offscreen" "$places" <<'PY'
import json, statistics, sys, os
work, runs, libraries, offscreen = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
places = int(sys.argv[5])
# Medians of the repetitions; with a single run there is only the run itself.
entries = json.load(open(f"{work}/bench.json"))["benchmarks"]
bench = {b["run_name"]: b for b in entries if b.get("run_type") == "iteration"}
bench.update({b["run_name"]: b for b in entries if b.get("aggregate_name") == "median"})
def cpu(name, scale):
    for key, b in bench.items():
        if key.startswith(name):
            return b["cpu_time"] * scale[b["time_unit"]]
    return float("nan")
# Benchmarks that time a child process report its CPU time as their (manual) real time.
def real(name, scale):
    for key, b in bench.items():
        if key.startswith(name):
            return b["real_time"] * scale[b["time_unit"]]
    return float("nan")
us = {"ns": 1e-3, "us": 1, "ms": 1e3}
ms = {"ns": 1e-6, "us": 1e-3, "ms": 1}
ratios = []
for i in range(1, runs + 1):
    report = json.load(open(f"{work}/headless-{i}.json"))
    start, end = map(float, open(f"{work}/time-{i}").read().split())
    wall = end - start
    ratios.append(report["gameSeconds"] / max(wall, 1e-3))
rows = [
    ("one runner frame's logic, median (us)", f"{cpu('BM_RunnerFrame/0', us):.2f}", "under 4"),
    ("level start (reload of Level), median (ms)", f"{cpu('BM_LevelSceneReload', ms):.2f}", "-"),
    ("one-frame headless process of Lv1, CPU, median (ms)", f"{real('BM_OneFrameProcess/1/', ms):.1f}", "under 8"),
    ("headless Lv1 in process, game s per wall s", f"{bench.get('BM_RunnerLevelToEnd/iterations:5', {}).get('gameSecondsPerWallSecond', float('nan')):.0f}", "-"),
    ("headless whole process Lv1, game s per wall s, median", f"{statistics.median(ratios):.0f}", "at least 2,000"),
    ("shared libraries loaded by a headless run", str(libraries), "only what headless needs"),
]
# Every level by the bot: the worst place sets the figure; the table below lists each.
perPlace = []
for place in range(1, places + 1):
    level, values = "?", []
    for i in range(1, runs + 1):
        report = json.load(open(f"{work}/place-{place}-{i}.json"))
        start, end = map(float, open(f"{work}/place-time-{place}-{i}").read().split())
        level = report["run"].get("levelAsset", "?").split("/")[-1]
        values.append(report["gameSeconds"] / max(end - start, 1e-3))
    perPlace.append((place, level, statistics.median(values)))
worst = min(perPlace, key=lambda p: p[2])
rows.append(("every level by the bot, whole process, worst, game s per wall s",
             f"{worst[2]:.0f} ({worst[1]})", "at least 2,000"))
rows.append(("a stack battle frame, 50 soldiers and their bullets, median (us)", f"{cpu('BM_StackSquadFrame', us):.1f}", "-"))
rows.append(("a boss battle frame, median (us)", f"{cpu('BM_BossHeaviestFrame', us):.1f}", "-"))
rows.append(("a zombie course frame, 30 chasing and 10 flying, median (us)", f"{cpu('BM_ThirtyChasingTenFlyingFrame', us):.0f}", "-"))
botFrames = [b["real_time"] * us[b["time_unit"]] for k, b in bench.items() if k.startswith("BM_BotPerFrame")]
rows.append(("the bot's own work per frame, worst level, median (us)", f"{max(botFrames) if botFrames else float('nan'):.2f}", "-"))
if offscreen:
    peaks, growth = [], []
    for i in range(1, runs + 1):
        path = f"{work}/off-{i}.json"
        if not os.path.exists(path):
            continue
        memory = json.load(open(path))["memory"]
        peaks.append(memory["peakKb"] / 1024)
        growth.append(max(0, memory["peakKb"] - memory["peakKbAfterFirstSecond"]) / 1024)
    rows.append(("peak memory of an offscreen Lv1 run, median (MB)", f"{statistics.median(peaks):.0f}", "under 130"))
    rows.append(("its growth after the first second, median (MB)", f"{statistics.median(growth):.1f}", "a few MB"))
else:
    rows.append(("peak memory of an offscreen Lv1 run (MB)", "no offscreen OpenGL here", "under 130"))
width = max(len(r[0]) for r in rows)
print(f"| {'figure'.ljust(width)} | value | goal |")
print(f"|{'-' * (width + 2)}|-------|------|")
for figure, value, goal in rows:
    print(f"| {figure.ljust(width)} | {value} | {goal} |")
print()
print("| place | level | game s per wall s, median |")
print("|-------|-------|---------------------------|")
for place, level, value in perPlace:
    print(f"| {place} | {level} | {value:.0f} |")
PY
echo
python3 scripts/scaling-table.py "$work/scaling.json"

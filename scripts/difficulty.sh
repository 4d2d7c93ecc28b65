#!/usr/bin/env bash
# The difficulty table: every level of the level order played headless by the human-like player
# of each skill over N seeds, as a table of win rate and commonest failure cause per level and
# skill, with where along the course it struck (difficulty.md), and the curve along the level
# order (difficulty.png).
#
#   bash scripts/difficulty.sh [SEEDS] [OUT_DIR]     (20 seeds, build/difficulty by default)
#
# JOBS (default 4) runs that many games at once; ZUVO the binary (default build/zuvo).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
out=${2:-build/difficulty}
jobs=${JOBS:-4}
zuvo=${ZUVO:-build/zuvo}
[ -x "$zuvo" ] || { echo "difficulty: no $zuvo; build first (cmake --build build)" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=$(python3 -c 'import json; print(len(json.load(open("content/assets/Config/GameConfig.json"))["fields"]["levelOrder"]))')
skills="novice casual skilled"

# One line per run: place skill seed, played by xargs in parallel; each writes its own report.
for place in $(seq 1 "$levels"); do
  for skill in $skills; do
    for seed in $(seq 1 "$seeds"); do echo "$place $skill $seed $work $zuvo"; done
  done
done > "$work/runs"

start=$(date +%s.%N)
xargs -P "$jobs" -L 1 bash -c '
  place=$1 skill=$2 seed=$3 work=$4 zuvo=$5
  dir="$work/$place-$skill-$seed"
  "$zuvo" --headless --content content --data-dir "$dir" --seed "$seed" --level "$place" \
    --bot "human:$skill" --until level-end --frames 7200 --report "$dir.json" >/dev/null 2>&1 || true
  rm -rf "$dir"' _ < "$work/runs"
elapsed=$(python3 -c "import time; print(round(time.time() - $start, 1))")

# The Debian python has the plotting package; another one first on the path may not.
py=python3
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then py=$candidate; break; fi
done
"$py" - "$work" "$out" "$levels" "$seeds" "$elapsed" $skills <<'EOF'
import collections, json, os, sys
work, out, levels, seeds, elapsed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
skills = sys.argv[6:]
order = json.load(open("content/assets/Config/GameConfig.json"))["fields"]["levelOrder"]
rate = {s: [] for s in skills}
rows = []
for place in range(1, levels + 1):
    cells = []
    for skill in skills:
        wins, causes, played, where = 0, collections.Counter(), 0, collections.defaultdict(list)
        for seed in range(1, seeds + 1):
            try:
                run = json.load(open(os.path.join(work, f"{place}-{skill}-{seed}.json")))["run"]
            except (OSError, ValueError, KeyError):
                causes["no report"] += 1
                continue
            played += 1
            if run.get("outcome") == "completed":
                wins += 1
            else:
                cause = run.get("endCause") or "did not end"
                causes[cause] += 1
                if run.get("endAt") is not None: where[cause].append(run["endAt"])
        share = 100.0 * wins / seeds
        rate[skill].append(share)
        commonest = causes.most_common(1)
        text = "-"
        if commonest:
            cause, count = commonest[0]
            # Where it struck, as the median of the runs it ended, so a reader can find the piece.
            at = sorted(where[cause])
            text = f"{cause}{f' at {at[len(at) // 2]:.0f} m' if at else ''} ({count})"
        cells.append(f"{share:.0f} % | {text}")
    rows.append(f"| {place} | Lv{order[place - 1]} | " + " | ".join(cells) + " |")

head = "| place | level | " + " | ".join(f"{s} wins | {s} commonest failure" for s in skills) + " |"
rule = "|---|---|" + "---|---|" * len(skills)
table = "\n".join([head, rule] + rows)
note = f"{seeds} seeds per level and skill, {levels * len(skills) * seeds} runs in {elapsed} s."
open(os.path.join(out, "difficulty.md"), "w").write(table + "\n\n" + note + "\n")
print(table)
print(note)

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    print("difficulty: python3-matplotlib is missing, no picture (scripts/install-deps.sh installs it)")
    sys.exit(0)
places = list(range(1, levels + 1))
fig, ax = plt.subplots(figsize=(9, 4), dpi=100)
for skill, style in zip(skills, ["o-", "s-", "^-"]):
    ax.plot(places, rate[skill], style, label=skill)
ax.axhline(40, color="grey", linestyle=":", linewidth=1)
ax.set_xticks(places)
ax.set_xticklabels([f"{p}\nLv{order[p - 1]}" for p in places], fontsize=7)
ax.set_ylim(-5, 105)
ax.set_xlabel("level order")
ax.set_ylabel("win rate (%)")
ax.set_title(f"Human-like player: win rate along the level order ({seeds} seeds)")
ax.legend(loc="lower left")
ax.grid(alpha=0.3)
fig.tight_layout()
fig.savefig(os.path.join(out, "difficulty.png"))
print(f"wrote {os.path.join(out, 'difficulty.md')} and {os.path.join(out, 'difficulty.png')}")
EOF

#!/usr/bin/env bash
# Plays every level of the level order with the bot, offscreen, and writes three pictures of
# each into a folder, so all levels can be looked at side by side:
#   OUT_DIR/levelN-mid.png     halfway through the run
#   OUT_DIR/levelN-moment.png  its dramatic moment: the king's punch, the x2 finish,
#                              the success or failure camera, a hand sign, else the finish confetti (the
#                              bot's first frame of it, and a moment later once it has come in)
#   OUT_DIR/levelN-end.png     the end screen
#
#   bash scripts/tour.sh OUT_DIR [win|lose]     (build first: cmake --build build)
#
# A headless run of each level finds the frame its end screen opens at; offscreen runs
# then play the same frames (the bot and the fixed frame time make them replay exactly) and
# keep their last frame.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: scripts/tour.sh OUT_DIR [win|lose]}
mode=${2:-win}
zuvo=${ZUVO:-build/zuvo}
case "$mode" in win|lose) ;; *) echo "tour: mode must be win or lose, not \"$mode\"" >&2; exit 2 ;; esac
[ -x "$zuvo" ] || { echo "tour: $zuvo is missing; build first (cmake --build build)" >&2; exit 2; }
# The software renderer takes every core it sees; leave some to others.
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$(python3 -c 'import json; print(len(json.load(open("content/assets/Config/GameConfig.json"))["fields"]["levelOrder"]))')
# The end screen's panel has come in a second after it opens.
settle=60

for level in $(seq 1 "$count"); do
    "$zuvo" --headless --level "$level" --bot "$mode" --until level-end --frames 7200 \
        --data-dir "$work/headless$level" --report "$work/level$level.json" >/dev/null
    end=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["frames"])' "$work/level$level.json")
    "$zuvo" --offscreen --level "$level" --bot "$mode" --frames $((end / 2)) \
        --data-dir "$work/mid$level" --screenshot "$out/level$level-mid.png" >/dev/null &
    mid=$!
    "$zuvo" --offscreen --level "$level" --bot "$mode" --frames $((end + settle)) \
        --data-dir "$work/end$level" --screenshot "$out/level$level-end.png" >/dev/null &
    last=$!
    moment=$(python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))
moments = r.get("run", {}).get("moments", {})
for name in ("punch", "x2Camera", "successCamera", "failureCamera", "handSign", "confetti"):
    if name in moments:
        print(moments[name] + 20)
        break
else:
    print(r["frames"] * 3 // 4)' "$work/level$level.json")
    "$zuvo" --offscreen --level "$level" --bot "$mode" --frames "$moment" \
        --data-dir "$work/moment$level" --screenshot "$out/level$level-moment.png" >/dev/null
    wait "$mid"
    wait "$last"
    echo "tour: level $level: $out/level$level-mid.png $out/level$level-moment.png $out/level$level-end.png"
done

#!/usr/bin/env bash
# Pictures of the moments a player should see, each taken on the first level of the level order
# that shows it: the game, success, failure and x2 cameras, the finish confetti, a pickup burst,
# the king's punch and the runner's hand sign.
#   OUT_DIR/<moment>-levelN.png
#
#   bash scripts/moments.sh OUT_DIR     (build first: cmake --build build)
#
# A headless run of every level (won, then lost) reports the frame each moment starts at (the
# bot's "moments"); an offscreen run of the same level, seed and frames then keeps the frame a
# little after it, once the camera's blend or the effect has come in.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: scripts/moments.sh OUT_DIR}
zuvo=${ZUVO:-build/zuvo}
[ -x "$zuvo" ] || { echo "moments: $zuvo is missing; build first (cmake --build build)" >&2; exit 2; }
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$(python3 -c 'import json; print(len(json.load(open("content/assets/Config/GameConfig.json"))["fields"]["levelOrder"]))')

for mode in win lose; do
    for level in $(seq 1 "$count"); do
        "$zuvo" --headless --seed 1 --level "$level" --bot "$mode" --until level-end --frames 7200 \
            --data-dir "$work/headless-$mode$level" --report "$work/$mode$level.json" >/dev/null
    done
done

# moment, frames after its start to take the picture at
python3 - "$work" "$count" > "$work/shots" <<'PY'
import json, sys
work, count = sys.argv[1], int(sys.argv[2])
after = {"gameCamera": 240, "successCamera": 80, "failureCamera": 80, "x2Camera": 80,
         "confetti": 30, "pickupBurst": 6, "punch": 10, "handSign": 12}
for moment, delay in after.items():
    for mode in ("win", "lose"):
        found = next((level for level in range(1, count + 1)
                      if moment in json.load(open("%s/%s%d.json" % (work, mode, level)))["run"].get("moments", {})), None)
        if found:
            frame = json.load(open("%s/%s%d.json" % (work, mode, found)))["run"]["moments"][moment]
            print(moment, mode, found, frame + delay)
            break
    else:
        print("moments: no level shows %s" % moment, file=sys.stderr)
PY

while read -r moment mode level frame; do
    "$zuvo" --offscreen --seed 1 --level "$level" --bot "$mode" --frames "$frame" \
        --data-dir "$work/shot-$moment" --screenshot "$out/$moment-level$level.png" >/dev/null
    echo "moments: $moment ($mode, level $level, frame $frame): $out/$moment-level$level.png"
done < "$work/shots"

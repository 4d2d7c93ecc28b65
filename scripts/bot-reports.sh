#!/usr/bin/env bash
# Plays every level of levelOrder with the bot (win with seeds 1-3, lose with seed 1), each a
# whole headless process with a fresh save, and writes one normalised report per run into OUT:
#   scripts/bot-reports.sh OUT [ZUVO [CONTENT]]
# Two folders made by two builds then compare with `diff -r A B`; wall-clock fields are dropped
# so only what the game did is compared.
set -euo pipefail
out=${1:?usage: bot-reports.sh OUT [ZUVO [CONTENT]]}
cd "$(dirname "$0")/.."
zuvo=$(realpath "${2:-build/zuvo}")
content=$(realpath "${3:-content}")
jobs=${JOBS:-4}
mkdir -p "$out"
out=$(realpath "$out")
places=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["fields"]["levelOrder"]))' \
  "$content/assets/Config/GameConfig.json")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=()
for place in $(seq "$places"); do
  for run in win:1 win:2 win:3 lose:1; do runs+=("$place:$run"); done
done
play() {
  IFS=: read -r place mode seed <<<"$1"
  name="place$(printf %02d "$place")-$mode-$seed"
  "$zuvo" --headless --content "$content" --data-dir "$work/$name" --level "$place" --bot "$mode" \
    --seed "$seed" --until level-end --max-seconds 600 --report "$work/$name.json" >/dev/null 2>&1 || true
  python3 - "$work/$name.json" "$out/$name.json" <<'PY'
import json, re, sys
try:
    report = json.load(open(sys.argv[1]))
except (OSError, ValueError) as e:
    report = {"error": str(e)}
def strip(v):
    if isinstance(v, dict):
        return {k: strip(x) for k, x in v.items() if k not in ("wallSeconds", "realSeconds", "playTime", "memory", "fireTime")}
    if isinstance(v, list):
        return [strip(x) for x in v]
    if isinstance(v, str):  # the saved record carries the login clock
        return re.sub(r'(lastLoginTime\\?"\s*:\s*\\?")\d+', r'\1-', v)
    return v
json.dump(strip(report), open(sys.argv[2], "w"), indent=1, sort_keys=True)
PY
}
export -f play
export zuvo content work out
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'play {}'
echo "wrote ${#runs[@]} reports to $out"

#!/usr/bin/env bash
# Counts the instructions of a whole one-frame headless process (Lv1 by default) with callgrind:
# once with an empty content cache (every file parsed from its text) and once with the cache the
# first run left (the usual start). Instruction counts, unlike times, do not move with the load.
#   LEVEL=1 (default)  the levelOrder place to start
#   KEEP=DIR           keep the callgrind files there (callgrind_annotate --inclusive=yes FILE)
set -euo pipefail
cd "$(dirname "$0")/.."
level=${LEVEL:-1}
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVO_WERROR=ON
fi
cmake --build build -j4 --target zuvo >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${KEEP:-$work}
mkdir -p "$out"
count() {
  rm -rf "$work/data"
  ZUVO_CONTENT_CACHE="$work/cache" valgrind --tool=callgrind --callgrind-out-file="$out/$1.callgrind" \
    build/zuvo --headless --data-dir "$work/data" --level "$level" --frames 1 --report /dev/null \
    >/dev/null 2>"$work/$1.log" || { cat "$work/$1.log" >&2; exit 1; }
  grep -o 'Collected : [0-9]*' "$work/$1.log" | grep -o '[0-9]*$'
}
cold=$(count cold)
warm=$(count warm)
printf 'one-frame process, place %s, instructions (millions)\n' "$level"
awk -v c="$cold" -v w="$warm" 'BEGIN {
  printf "  %-30s %8.1f\n", "content parsed from its text", c / 1e6
  printf "  %-30s %8.1f   goal <= 12.0\n", "content read from the cache", w / 1e6 }'

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60), all four at
# once (one core each). Inputs found interesting are kept in build-fuzz/corpus/<target>; a crash
# leaves its input in build-fuzz/artifacts/<target>/. Add such an input to
# tests/fixtures/fuzz/<target>/ once it is fixed, so the tests replay it.
#   bash scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install -y clang)" >&2; exit 2; }

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZUVO_FUZZ=ON -DZUVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j 6 --target fuzz_Store fuzz_Content fuzz_InputScript fuzz_Gltf

declare -A seeds=([Store]=store [Content]=content [InputScript]=input [Gltf]=gltf)
pids=()
for target in Store Content InputScript Gltf; do
  corpus="build-fuzz/corpus/$target"
  artifacts="build-fuzz/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz_$target" "$corpus" "tests/fixtures/fuzz/${seeds[$target]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in Store Content InputScript Gltf; do
  runs=$(grep -m1 'stat::number_of_executed_units' "build-fuzz/$target.log" | awk '{print $2}')
  crash=$(grep -c 'ERROR: \|SUMMARY: ' "build-fuzz/$target.log" || true)
  echo "$target: ${runs:-?} runs, ${crash} problem line(s) (build-fuzz/$target.log)"
done
exit $status

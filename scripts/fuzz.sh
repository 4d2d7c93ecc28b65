#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/<Target>Fuzz.cpp) with Debian's clang, installing it when it
# is missing, and runs each for SECONDS (default 60), at most FUZZ_JOBS (default 5) at once, one
# core each. Inputs found interesting are kept in build-fuzz/corpus/<Target>; a crash, leak,
# timeout or memory blow-up leaves its input in build-fuzz/artifacts/<Target>/, and the summary
# names each distinct fault. Once it is fixed, add the input to the target's folder in
# tests/fixtures/fuzz/ so the tests replay it.
#   bash scripts/fuzz.sh 600              # every target for ten minutes
#   bash scripts/fuzz.sh 60 Wav Store     # only these targets
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
parallel="${FUZZ_JOBS:-5}"

# clang with its sanitizer and libFuzzer runtimes.
bash scripts/install-deps.sh clang libclang-rt-dev

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for entry in fuzz/*Fuzz.cpp; do
    name="$(basename "$entry" .cpp)"
    targets+=("${name%Fuzz}")
  done
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZUVO_FUZZ=ON -DZUVO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "${BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

# Where each target's seeds (and the inputs that once broke it) are kept.
declare -A seeds=([Store]=store [Content]=content [ContentFolder]=content-folder [InputScript]=input
                  [Wav]=wav [Gltf]=gltf)

run() {
  local target="$1"
  local corpus="build-fuzz/corpus/$target" artifacts="build-fuzz/artifacts/$target"
  local seed="tests/fixtures/fuzz/${seeds[$target]:-$target}"
  mkdir -p "$corpus" "$artifacts"
  touch "build-fuzz/$target.started"
  # One worker (-fork=1) that is restarted after a finding, so a run lasts its whole time and
  # keeps every fault it meets. The readers print each content error they meet: only the
  # fuzzer's lines and the sanitizers' reports (which it keeps) go to the log.
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz_$target" "$corpus" "$seed" -fork=1 -ignore_crashes=1 \
    -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -close_fd_mask=3 -artifact_prefix="$artifacts/" >"build-fuzz/$target.log" 2>&1 || true
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$target" &
done
wait

# The first line a replay of the input prints about its fault: the sanitizer's summary, the
# target's broken invariant, or the fuzzer's own verdict.
fault() {
  local what
  what=$(timeout 120 "build-fuzz/fuzz_$1" -timeout=10 -rss_limit_mb=2048 "$2" 2>&1 |
    grep -m1 -E '^SUMMARY|: broken: |ERROR: libFuzzer' | sed 's/^SUMMARY: //' || true)
  echo "${what:-$(basename "$2" | cut -d- -f1), not repeated when replayed alone}"
}

found=0
for target in "${targets[@]}"; do
  log="build-fuzz/$target.log"
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$last")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  # Only what this run found: earlier runs' inputs stay where they were left.
  mapfile -t inputs < <(find "build-fuzz/artifacts/$target" -type f -newer "build-fuzz/$target.started" | sort)
  echo "$target: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}, ${#inputs[@]} failing input(s) ($log)"
  if [ ${#inputs[@]} -gt 0 ]; then
    found=1
    for input in "${inputs[@]}"; do echo "$(fault "$target" "$input")|$input"; done | sort -t'|' -k1,1 -u |
      while IFS='|' read -r what input; do echo "  $what  e.g. $input"; done
  fi
done
exit $found

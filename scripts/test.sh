#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ZUVO_SANITIZE=1  also builds and tests with address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
./build/zuvo --check-content
python3 tools/levelgen/levelgen.py --check
python3 tools/levelgen/stackgen.py --check
python3 tools/levelgen/test_reaction.py
python3 tools/soundsynth/soundsynth.py --check
python3 tools/chargen/chargen.py --check
python3 tools/chargen/test_chargen.py

if [ "${ZUVO_SANITIZE:-0}" = "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUVO_SANITIZE=ON -DZUVO_BUILD_BENCH=OFF -DZUVO_WERROR=ON
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
echo "all tests passed"

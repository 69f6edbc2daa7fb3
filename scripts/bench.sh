#!/usr/bin/env bash
# Builds the benchmarks in a Release tree and runs them all (or those matching $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVRILO3_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)"
for b in build/bench/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_filter="${1:-.}"
done

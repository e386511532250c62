#!/usr/bin/env bash
# Runs the quiz engine's benchmarks beside their floors, repetitions of all of
# them interleaved at random so that a busy moment of the machine hits both
# sides alike, and prints the ratios of their medians.
# Usage: bench/run_engine.sh [GOOGLE-BENCHMARK-OPTION...]   (build dir: $BENCH_BUILD_DIR or build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BENCH_BUILD_DIR:-build-bench}"

scripts/lib/build.sh "$build" -DNUMERANT_BUILD_BENCHMARKS=ON --target numerant_engine_bench >/dev/null

"$build/bench/numerant_engine_bench" \
  --benchmark_repetitions=15 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.1 \
  "$@"

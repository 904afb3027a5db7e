#!/usr/bin/env bash
# Sets everything up, builds the benchmarks in release mode with their realistic inputs (bench/prepare-data.sh)
# and runs them (results to standard output). Google Benchmark flags pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_bench
TABLIRA_BENCH_DATA="$PWD/build-bench/data" ./build-bench/bench/tablira_bench "$@"

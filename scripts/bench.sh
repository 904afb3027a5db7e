#!/usr/bin/env bash
# Sets everything up, writes the realistic inputs (bench/prepare-data.sh), builds the benchmarks in release mode
# and runs them (results to standard output). Google Benchmark flags pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
extra=()
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "ok installed" || extra+=(libbenchmark-dev)
if ((${#extra[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${extra[@]}" </dev/null
fi
build_tree build-bench -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=OFF -DTABLIRA_BENCH=ON
bash bench/prepare-data.sh build-bench/data
TABLIRA_BENCH_DATA="$PWD/build-bench/data" ./build-bench/bench/tablira_bench "$@"

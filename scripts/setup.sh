#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and defines the helpers the other scripts share.
# Sourced by demo.sh, test.sh, fuzz.sh and the benchmark scripts; run as root or with sudo on Debian 12.
set -euo pipefail

# install_missing PACKAGE...: installs those of the Debian packages that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# build_tree DIR [cmake options...]: configures and builds the tree in DIR.
build_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# build_bench: builds the benchmarks in build-bench (release) and writes their inputs to build-bench/data.
build_bench() {
  install_missing libbenchmark-dev
  build_tree build-bench -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=OFF -DTABLIRA_BENCH=ON
  bash bench/prepare-data.sh build-bench/data
}

install_missing cmake make g++ pkg-config libpcre2-dev libpugixml-dev libfreetype-dev libpng-dev zlib1g-dev \
  libgtest-dev libdeflate-dev valgrind

#!/usr/bin/env bash
# Sets everything up, then builds and runs the whole test suite twice: a release build, and a build with the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON
build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DTABLIRA_TESTS=ON -DTABLIRA_SANITIZE=ON
status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" || status=1
exit $status

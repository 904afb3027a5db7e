#!/usr/bin/env bash
# Sets everything up, then builds and runs the whole test suite twice: a release build, and a build with the
# address and undefined-behaviour sanitizers; before that, one end-to-end render of the release build runs under
# valgrind's memcheck, which must report no error and no leak.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON
build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DTABLIRA_TESTS=ON -DTABLIRA_SANITIZE=ON
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "valgrind memcheck: one end-to-end render"
valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible \
  build/src/tablira -file tests/data/samples/html.html -out "$scratch/card.png" || status=1
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" || status=1
exit $status

#!/usr/bin/env bash
# Sets everything up, checks the layout of the C++ sources, then builds and runs the whole test suite twice: a
# release build, and a build with the address and undefined-behaviour sanitizers; before that, one end-to-end render
# runs under valgrind's memcheck, which must report no error and no leak (with a dynamically linked build of the
# tool, whose allocations valgrind can follow); last, the Debian package made from the release build is installed,
# tried and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
# clang-format for the layout check; zsh, fish and man-db to try the completions and the manual page; file for the
# package check.
install_missing clang-format zsh fish man-db file
echo "clang-format: every C++ source as .clang-format lays it out"
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' \
  ':!tests/data/*' | xargs -0 clang-format --dry-run --Werror
build_tree build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON
build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DTABLIRA_TESTS=ON -DTABLIRA_SANITIZE=ON
build_tree build-valgrind -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABLIRA_TESTS=OFF -DTABLIRA_STATIC=OFF \
  -DTABLIRA_DOCS=OFF
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "valgrind memcheck: one end-to-end render"
valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible \
  build-valgrind/src/tablira -file tests/data/samples/html.html -out "$scratch/card.png" || status=1
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" || status=1
echo "Debian package: install, render a card with /usr/bin/tablira, read man tablira, remove"
bash tests/docs/package_test.sh build || status=1
exit $status

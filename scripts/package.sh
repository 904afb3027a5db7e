#!/usr/bin/env bash
# Sets everything up, builds the release tree and makes the Debian package build/tablira_VERSION_ARCH.deb
# (the rules are in cmake/Install.cmake). Install it with: sudo apt-get install ./build/tablira_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=OFF
rm -f build/tablira_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/tablira_*.deb

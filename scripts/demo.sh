#!/usr/bin/env bash
# Sets everything up, builds the tool and renders a demo card from examples/ to demo.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=OFF
./build/src/tablira -file examples/hello.go -out demo.png

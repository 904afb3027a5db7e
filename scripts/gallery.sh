#!/usr/bin/env bash
# Renders every file of examples/ with the tool itself into docs/gallery/NAME.png (the README's gallery), with
# the file's name as the title and its extension as the language, as a user's `tablira -file` would.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target tablira
rm -f docs/gallery/*.png
mkdir -p docs/gallery
for example in examples/*; do
  ./build/src/tablira -file "$example" -out "docs/gallery/$(basename "$example").png" 2>/dev/null
done
du -cb docs/gallery/*.png

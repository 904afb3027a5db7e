#!/usr/bin/env bash
# Regenerates what the documents say about the registry and the palette: docs/languages.md, the palette table of
# docs/adding-a-language.md and its swatches in docs/palette/. Run it after adding or changing a definition;
# the test docs_generated fails until it has been run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target docgen
bash tests/docs/generated_test.sh --write build/tools/docgen .

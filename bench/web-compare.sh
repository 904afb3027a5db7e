#!/usr/bin/env bash
# The web benchmarks (bench/web/run.mjs): the package in Node against the native tool, the page's keystroke to
# preview in Chromium, the page's transfer size, and the package against shiki + html-to-image in the same Chromium
# (bench/web, pinned by its lock file). Needs the web build: run scripts/web.sh first.
#   bash bench/web-compare.sh          # ROUNDS=3 by default
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing time
[ -f build-web/package/tablira.mjs ] || { echo "build-web is missing: run bash scripts/web.sh first" >&2; exit 1; }
if [ ! -d bench/web/node_modules ]; then (cd bench/web && npm ci --no-audit --no-fund --loglevel=error); fi
out=build-web/bench
mkdir -p "$out"
bash bench/prepare-data.sh "$out/data"
node --conditions=browser bench/web/importmap.mjs "$out/importmap.json"
node bench/web/run.mjs "$out/data" "$out"

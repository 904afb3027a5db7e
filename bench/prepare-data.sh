#!/usr/bin/env bash
# Writes the benchmark inputs to the directory given (default build-bench/data), installing the Debian packages
# they come from when missing. Realistic code, the same on every Debian 12 machine:
#   py30.py, py100.py, py2000.py, py5000.py   Python cut from the standard library's argparse.py (and neighbours)
#   python.py      argparse.py whole              javascript.js  jQuery (libjs-jquery)
#   cpp.h          libstdc++'s bits/stl_algo.h    go.go          bench/data/server.go (written for these benchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-bench/data}
mkdir -p "$out"

source scripts/setup.sh
install_missing libpython3.11-minimal libpython3.11-stdlib libjs-jquery libstdc++-12-dev

lib=/usr/lib/python3.11
head -n 30 "$lib/argparse.py" >"$out/py30.py"
sed -n 100,199p "$lib/argparse.py" >"$out/py100.py"
head -n 2000 "$lib/argparse.py" >"$out/py2000.py"
cat "$lib/argparse.py" "$lib/dataclasses.py" "$lib/textwrap.py" | head -n 5000 >"$out/py5000.py"
cp "$lib/argparse.py" "$out/python.py"
cp /usr/share/javascript/jquery/jquery.js "$out/javascript.js"
cp /usr/include/c++/12/bits/stl_algo.h "$out/cpp.h"
cp bench/data/server.go "$out/go.go"

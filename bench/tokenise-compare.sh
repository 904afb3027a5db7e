#!/usr/bin/env bash
# Tokenising throughput of tablira against highlight.js on the same realistic files, measured side by side.
#   bash bench/tokenise-compare.sh [ROUNDS [REPETITIONS]]      (defaults 5 and 5)
# Writes the inputs (bench/prepare-data.sh), installs Node.js and the pinned highlight.js when missing, builds
# build-bench as scripts/bench.sh does, then runs ROUNDS rounds, each timing BM_TokeniseFile for the four files
# (REPETITIONS repetitions, their median) and then highlight.js on the same files (its median of at least 20 runs
# and 1 s). The table gives the median over the rounds of each side's median, in MB/s (10^6 bytes) of CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
reps=${2:-5}
if ((reps < 2)); then
  echo "REPETITIONS must be at least 2: the medians come from the repetitions" >&2
  exit 2
fi
data=build-bench/data
out=build-bench/tokenise-compare

source scripts/setup.sh
command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
if [ ! -d bench/hljs/node_modules ]; then (cd bench/hljs && npm ci --no-audit --no-fund); fi

build_bench  # as scripts/bench.sh does, inputs included

# language for highlight.js, file, name of our definition
files=("go go.go Go" "javascript javascript.js JavaScript" "python python.py Python" "cpp cpp.h C++")
hljs_args=()
for f in "${files[@]}"; do
  read -r lang file _ <<<"$f"
  hljs_args+=("$lang" "$PWD/$data/$file")
done

rm -rf "$out"
mkdir -p "$out"
for ((r = 1; r <= rounds; r++)); do
  echo "round $r of $rounds: tablira" >&2
  TABLIRA_BENCH_DATA="$PWD/$data" ./build-bench/bench/tablira_bench --benchmark_filter='^BM_TokeniseFile/' \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$out/tablira.$r.json"
  echo "round $r of $rounds: highlight.js" >&2
  (cd bench/hljs && node tokenise.mjs "${hljs_args[@]}") >"$out/hljs.$r.tsv"
done

printf '%s\n' "${files[@]}" | node --input-type=module -e '
import { readFileSync, readdirSync } from "node:fs";
const out = process.argv[1], rounds = Number(process.argv[2]), reps = process.argv[3];
const files = readFileSync(0, "utf8").trim().split("\n").map((l) => l.split(" "));
const median = (v) => { const s = [...v].sort((a, b) => a - b), m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const ours = {}, theirs = {}, sizes = {};
for (let r = 1; r <= rounds; r++) {
  for (const b of JSON.parse(readFileSync(`${out}/tablira.${r}.json`, "utf8")).benchmarks) {
    if (b.aggregate_name !== "median") continue;
    const name = b.run_name.replace(/^BM_TokeniseFile\//, "");
    (ours[name] ??= []).push(b.bytes_per_second / 1e6);
  }
  for (const line of readFileSync(`${out}/hljs.${r}.tsv`, "utf8").trim().split("\n")) {
    const [lang, file, bytes, cpu] = line.split("\t");
    sizes[file] = Number(bytes);
    (theirs[lang] ??= []).push(Number(cpu));
  }
}
const rows = [["language", "file", "bytes", "tablira MB/s", "highlight.js MB/s", "ratio", "2x target"]];
for (const [lang, file, name] of files) {
  const a = ours[name] ? median(ours[name]) : NaN, b = theirs[lang] ? median(theirs[lang]) : NaN;
  rows.push([name, file, String(sizes[file] ?? "?"), a.toFixed(1), b.toFixed(1), (a / b).toFixed(1) + "x", a >= 2 * b ? "met" : "missed"]);
}
const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => r[i].length)));
console.log(`Median over ${rounds} interleaved rounds of the per-round medians (tablira: ${reps} repetitions; highlight.js: at least 20 runs and 1 s), CPU time, MB = 10^6 bytes.`);
for (const r of rows) console.log(r.map((c, i) => (i < 2 ? c.padEnd(widths[i]) : c.padStart(widths[i]))).join("  "));
' "$out" "$rounds" "$reps"

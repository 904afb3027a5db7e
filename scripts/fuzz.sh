#!/usr/bin/env bash
# Builds the fuzz harnesses for AFL++ (in build-fuzz-afl, with the address and undefined-behaviour sanitizers)
# and runs one target, or all in turn, for a given time each, one fuzzer at a time at the lowest priority.
#
#   bash scripts/fuzz.sh TARGET|all|"T1 T2 ..." [SECONDS]     # default 1200 s a target
#   targets: cli hex loader tokenise font render delegating inner
#   FUZZ_PARALLEL=1 runs the chosen targets side by side instead (each still at the lowest priority).
#
# Findings go to build-fuzz-afl/findings/TARGET (a second run resumes there); crashes and hangs are listed at the
# end. Each target's seeds are fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

targets=(cli hex loader tokenise font render delegating inner)
which=${1:-}
seconds=${2:-1200}
if [ -z "$which" ]; then
  sed -n '2,9p' "$0"
  exit 2
fi
if [ "$which" = all ]; then
  run=("${targets[@]}")
else
  read -r -a run <<<"$which"
fi

install_missing afl++

build=build-fuzz-afl
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABLIRA_SANITIZE=ON -DTABLIRA_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${run[@]/#/fuzz_}"

export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1
mkdir -p "$build/findings"
fuzz_one() {
  local target=$1
  local out="$build/findings/$target"
  local input=fuzz/corpus/$target
  [ -d "$out/default/queue" ] && input=-  # resume
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-x "fuzz/$target.dict")
  # Tokenising runs are quick: anything near half a second is a slow input worth keeping (a finding above 100 ms in
  # the release build); a face takes longer under the sanitizers, and a render input paints its card twice (about a
  # second on a loaded machine, so a limit of 2 s reported ordinary cards as hangs).
  local timeout=2000
  case $target in tokenise | delegating | inner) timeout=500 ;; render) timeout=5000 ;; esac
  echo "Fuzzing $target for $seconds s (log: $out.log)"
  nice -n 19 afl-fuzz -V "$seconds" -m none -t "$timeout" "${dict[@]}" -i "$input" -o "$out" -- "$build/fuzz/fuzz_$target" \
    >"$out.log" 2>&1 || true
  grep -E "^(run_time|execs_done|execs_per_sec|corpus_count|bitmap_cvg|saved_crashes|saved_hangs) " \
    "$out/default/fuzzer_stats" || true
  find "$out/default/crashes" "$out/default/hangs" -type f ! -name README.txt 2>/dev/null || true
}
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  for target in "${run[@]}"; do fuzz_one "$target" >"$build/findings/$target.summary" & done
  wait
  for target in "${run[@]}"; do echo "== $target"; cat "$build/findings/$target.summary"; done
else
  for target in "${run[@]}"; do fuzz_one "$target"; done
fi

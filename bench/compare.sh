#!/usr/bin/env bash
# Whole-process comparison of tablira with the peer (Pygments' PNG formatter from Debian) on the same Python
# files, the floor, peak memory, start-up and growth. One command from a clean clone:
#   bash bench/compare.sh            # ROUNDS=3 by default; ROUNDS=5 bash bench/compare.sh for steadier medians
# Rounds alternate the two tools (hyperfine runs one command's runs in a row), and every figure printed is a
# median over all rounds. Results also go to build-bench/compare/ as hyperfine JSON.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing hyperfine python3-pygments python3-pil time
build_bench
data=build-bench/data
out=build-bench/compare
mkdir -p "$out"
rounds=${ROUNDS:-3}
tablira=$PWD/build-bench/src/tablira
python=/usr/bin/python3  # Debian's interpreter, whatever else is first on PATH
peer_options="font_name=DejaVu Sans Mono,font_size=28,line_numbers=True"

# Inputs for growth: the same 1000 lines repeated (the card keeps its width), and 20 lines made wider.
"$python" - "$data" <<'EOF'
import sys, pathlib
d = pathlib.Path(sys.argv[1])
block = (d / "py2000.py").read_text().splitlines()[:1000]
for n in (1000, 2000, 4000):
    (d / f"lines{n}.py").write_text("\n".join(block * (n // 1000)) + "\n")
row = "result = compute(alpha, beta) + 'text' * 3  # comment "
for cols in (2500, 5000, 10000):
    wide = (row * (cols // len(row) + 1))[:cols]
    (d / f"cols{cols}.py").write_text("\n".join([wide] * 20) + "\n")
EOF
printf '#include <cstdio>\nint main() { std::puts("hello"); }\n' >"$out/trivial.cpp"
g++ -O2 -o "$out/trivial" "$out/trivial.cpp"

echo "== tablira against the peer (wall time, median of all runs)"
for f in py30 py100 py2000; do
  runs=10
  [ "$f" = py2000 ] && runs=2
  for ((r = 1; r <= rounds; r++)); do
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$out/$f.$r.json" \
      -n tablira "$tablira -file $data/$f.py -out $out/$f.tablira.png" \
      -n peer "$python -m pygments -f png -O '$peer_options' -o $out/$f.peer.png $data/$f.py" >/dev/null
  done
done

echo "== the floor (filtering and compressing the finished 30- and 100-line cards, libdeflate level 6)"
for ((r = 1; r <= rounds; r++)); do
  TABLIRA_BENCH_DATA="$PWD/$data" ./build-bench/bench/tablira_bench --benchmark_filter='BM_Floor/' \
    --benchmark_repetitions=5 --benchmark_format=json --benchmark_out="$out/floor.$r.json" >/dev/null
done

echo "== start-up: tablira -h against a trivial C++ program"
for ((r = 1; r <= rounds; r++)); do
  hyperfine -N --style none --warmup 5 --runs 100 --export-json "$out/startup.$r.json" \
    -n tablira "$tablira -h" -n trivial "$out/trivial" >/dev/null
done

echo "== growth: lines and columns"
for ((r = 1; r <= rounds; r++)); do
  hyperfine -N --style none --warmup 1 --runs 3 --export-json "$out/growth.$r.json" \
    -n lines1000 "$tablira -file $data/lines1000.py -out $out/g.png" \
    -n lines2000 "$tablira -file $data/lines2000.py -out $out/g.png" \
    -n lines4000 "$tablira -file $data/lines4000.py -out $out/g.png" \
    -n cols2500 "$tablira -file $data/cols2500.py -out $out/g.png" \
    -n cols5000 "$tablira -file $data/cols5000.py -out $out/g.png" \
    -n cols10000 "$tablira -file $data/cols10000.py -out $out/g.png" >/dev/null
done

echo "== peak memory (maximum resident set)"
: >"$out/memory.txt"
for f in py2000 py5000; do
  /usr/bin/time -f "tablira $f %M" "$tablira" -file "$data/$f.py" -out "$out/m.png" 2>>"$out/memory.txt" >/dev/null
done
/usr/bin/time -f "peer py2000 %M" "$python" -m pygments -f png -O "$peer_options" -o "$out/m.png" \
  "$data/py2000.py" 2>>"$out/memory.txt" >/dev/null
grep -E "^(tablira|peer) " "$out/memory.txt" >"$out/memory.clean" || true

"$python" - "$out" "$rounds" <<'EOF'
import json, statistics, sys, pathlib
out, rounds = pathlib.Path(sys.argv[1]), int(sys.argv[2])

def times(stem):
    runs = {}
    for r in range(1, rounds + 1):
        for res in json.loads((out / f"{stem}.{r}.json").read_text())["results"]:
            runs.setdefault(res["command"], []).extend(res["times"])
    return {name: statistics.median(t) for name, t in runs.items()}

def verdict(ok):
    return "met" if ok else "MISSED"

rows = []
med = {f: times(f) for f in ("py30", "py100", "py2000")}
floors = {}
for r in range(1, rounds + 1):
    for b in json.loads((out / f"floor.{r}.json").read_text())["benchmarks"]:
        if b.get("run_type") == "iteration":
            floors.setdefault(b["run_name"].split("/")[1], []).append(b["real_time"] / 1000)  # ms -> s
floor = {k: statistics.median(v) for k, v in floors.items()}
startup = times("startup")
growth = times("growth")
memory = {}
for line in (out / "memory.clean").read_text().splitlines():
    who, what, kb = line.split()
    memory[(who, what)] = int(kb) / 1024

print()
print("| target | measured | ratio | verdict |")
print("|---|---|---|---|")
for f, need in (("py30", 5.0), ("py100", 3.5), ("py2000", 1.5)):
    t, p = med[f]["tablira"], med[f]["peer"]
    print(f"| {f[2:]}-line file: at least {need}x faster than the peer | tablira {t*1000:.0f} ms, peer {p*1000:.0f} ms "
          f"| {p/t:.1f}x | {verdict(p/t >= need)} |")
t = med["py100"]["tablira"]
print(f"| 100-line file: within 1.3x of the floor | tablira {t*1000:.0f} ms, floor {floor['py100.py']*1000:.0f} ms "
      f"| {t/floor['py100.py']:.2f}x | {verdict(t/floor['py100.py'] <= 1.3)} |")
print(f"| (30-line file against its floor) | tablira {med['py30']['tablira']*1000:.0f} ms, floor "
      f"{floor['py30.py']*1000:.0f} ms | {med['py30']['tablira']/floor['py30.py']:.2f}x | - |")
for f in ("py2000", "py5000"):
    mib = memory[("tablira", f)]
    print(f"| {f[2:]}-line file: peak memory under 64 MiB | {mib:.1f} MiB | - | {verdict(mib < 64)} |")
print(f"| (peer's peak memory on 2000 lines) | {memory[('peer', 'py2000')]:.0f} MiB | - | - |")
extra = (startup["tablira"] - startup["trivial"]) * 1000
print(f"| start-up: tablira -h at most 3 ms over a trivial program | tablira {startup['tablira']*1000:.2f} ms, "
      f"trivial {startup['trivial']*1000:.2f} ms | +{extra:.2f} ms | {verdict(extra <= 3)} |")
l = [growth[f"lines{n}"] for n in (1000, 2000, 4000)]
c = [growth[f"cols{n}"] for n in (2500, 5000, 10000)]
print(f"| growth with lines (1000, 2000, 4000 lines) | " + ", ".join(f"{x*1000:.0f} ms" for x in l) +
      f" | x{l[1]/l[0]:.2f}, x{l[2]/l[1]:.2f} per doubling | {verdict(l[2]/l[1] < 2.3)} |")
print(f"| growth with columns (20 lines of 2500, 5000, 10000 columns) | " + ", ".join(f"{x*1000:.0f} ms" for x in c) +
      f" | x{c[1]/c[0]:.2f}, x{c[2]/c[1]:.2f} per doubling | {verdict(c[2]/c[1] < 2.3)} |")
EOF

#!/usr/bin/env bash
# Whole-process comparison of tablira with two peers on the same Python files, the floor, peak memory, start-up and
# growth. The peers: Pygments' PNG formatter from Debian, and shiki 4 with resvg-js 2.6 under Node (bench/shiki,
# pinned by its lock file). One command from a clean clone:
#   bash bench/compare.sh                     # ROUNDS=3 by default; ROUNDS=5 for steadier medians
#   GROWTH=full bash bench/compare.sh         # growth up to 64,000 lines and 160,000 columns, and the long cases
# Rounds alternate the tools (hyperfine runs one command's runs in a row), and every figure printed is a median over
# all rounds. Verdicts go by CPU time (user + system of the whole process), which the load of a shared machine
# disturbs far less than wall time; wall time is printed beside it. Growth runs each size once a round
# (GROWTH=full: in one round, unless GROWTH_ROUNDS says more). Results also go to build-bench/compare/ as JSON.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing hyperfine python3-pygments python3-pil time
command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
if [ ! -d bench/shiki/node_modules ]; then (cd bench/shiki && npm ci --no-audit --no-fund); fi
build_bench
data=build-bench/data
out=build-bench/compare
mkdir -p "$out"
rm -f "$out"/*.json
rounds=${ROUNDS:-3}
growth=${GROWTH:-short}
case "$growth" in
  short) line_sizes="1000 2000 4000 8000" col_sizes="2500 5000 10000 20000" growth_rounds=${GROWTH_ROUNDS:-$rounds} ;;
  full)
    line_sizes="1000 2000 4000 8000 16000 32000 64000"
    col_sizes="2500 5000 10000 20000 40000 80000 160000"
    growth_rounds=${GROWTH_ROUNDS:-1}
    ;;
  *) echo "GROWTH is short or full" >&2 && exit 2 ;;
esac
tablira=$PWD/build-bench/src/tablira
python=/usr/bin/python3  # Debian's interpreter, whatever else is first on PATH
node=$(command -v node)
shiki="$node $PWD/bench/shiki/render.mjs"
peer_options="font_name=DejaVu Sans Mono,font_size=28,line_numbers=True"

# Inputs for growth: the same 1000 lines of code repeated (the card keeps its width), and one line of code made
# wider. With GROWTH=full also the long cases: 3000 and 30000 empty lines (the last one holds a word, as a file of
# blank lines is no code), and one line of 200,000 columns, an unterminated Python string.
"$python" - "$data" $line_sizes -- $col_sizes <<'EOF'
import sys, pathlib
d = pathlib.Path(sys.argv[1])
sep = sys.argv.index("--")
block = (d / "py2000.py").read_text().splitlines()[:1000]
for n in map(int, sys.argv[2:sep]):
    (d / f"lines{n}.py").write_text("\n".join(block * (n // 1000)) + "\n")
row = "result = compute(alpha, beta) + 'text' * 3  # comment "
for cols in map(int, sys.argv[sep + 1:]):
    (d / f"cols{cols}.py").write_text((row * (cols // len(row) + 1))[:cols] + "\n")
for n in (3000, 30000):
    (d / f"empty{n}.py").write_text("\n" * (n - 1) + "pass")
(d / "string200000.py").write_text("x = '" + "a" * (200000 - 5))
EOF
printf '#include <cstdio>\nint main() { std::puts("hello"); }\n' >"$out/trivial.cpp"
g++ -O2 -o "$out/trivial" "$out/trivial.cpp"

echo "== tablira against Pygments and shiki + resvg-js"
for f in py30 py100 py2000; do
  runs=10 shiki_runs=5 shiki_warmup=1
  [ "$f" = py2000 ] && runs=2 shiki_runs=1 shiki_warmup=0
  for ((r = 1; r <= rounds; r++)); do
    echo "   $f, round $r of $rounds"
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$out/$f.$r.json" \
      -n tablira "$tablira -file $data/$f.py -out $out/$f.tablira.png" \
      -n pygments "$python -m pygments -f png -O '$peer_options' -o $out/$f.pygments.png $data/$f.py" >/dev/null
    hyperfine -N --style none --warmup "$shiki_warmup" --runs "$shiki_runs" --export-json "$out/$f.shiki.$r.json" \
      -n shiki "$shiki $data/$f.py $out/$f.shiki.png" >/dev/null
  done
done

echo "== the floor (filtering and compressing the finished 30- and 100-line cards, libdeflate level 6)"
for ((r = 1; r <= rounds; r++)); do
  TABLIRA_BENCH_DATA="$PWD/$data" ./build-bench/bench/tablira_bench --benchmark_filter='BM_Floor/' \
    --benchmark_repetitions=5 --benchmark_format=json --benchmark_out="$out/floor.$r.json" >/dev/null
done
./build-bench/bench/tablira_bench --benchmark_filter='BM_RegisterAllDefinitions' --benchmark_format=json \
  --benchmark_out="$out/registry.json" >/dev/null

echo "== start-up: tablira -h against a trivial C++ program"
for ((r = 1; r <= rounds; r++)); do
  hyperfine -N --style none --warmup 5 --runs 100 --export-json "$out/startup.$r.json" \
    -n tablira "$tablira -h" -n trivial "$out/trivial" >/dev/null
done

echo "== growth: $line_sizes lines, $col_sizes columns ($growth_rounds round(s), one run of each size a round)"
growth_args=()
for n in $line_sizes; do growth_args+=(-n "lines$n" "$tablira -file $data/lines$n.py -out $out/g-lines$n.png"); done
for n in $col_sizes; do growth_args+=(-n "cols$n" "$tablira -file $data/cols$n.py -out $out/g-cols$n.png"); done
if [ "$growth" = full ]; then
  for f in empty3000 empty30000 string200000; do growth_args+=(-n "$f" "$tablira -file $data/$f.py -out $out/g-$f.png"); done
fi
for ((r = 1; r <= growth_rounds; r++)); do
  echo "   round $r of $growth_rounds"
  "$tablira" -file "$data/lines1000.py" -out "$out/g-warm.png" 2>/dev/null  # warms the page cache
  hyperfine -N --style none --runs 1 --export-json "$out/growth.$r.json" "${growth_args[@]}" >/dev/null
done
"$python" - "$out" <<'EOF'  # the cards' sizes from their PNG headers; the cards themselves are large
import json, pathlib, struct, sys
out = pathlib.Path(sys.argv[1])
sizes = {}
for png in out.glob("g-*.png"):
    with png.open("rb") as f:
        sizes[png.stem[2:]] = struct.unpack(">II", f.read(24)[16:24])
    png.unlink()
(out / "growth-sizes.json").write_text(json.dumps(sizes))
EOF

echo "== peak memory (maximum resident set)"
: >"$out/memory.txt"
for f in py30 py100 py2000 py5000; do
  /usr/bin/time -f "tablira $f %M" "$tablira" -file "$data/$f.py" -out "$out/m.png" 2>>"$out/memory.txt" >/dev/null
done
/usr/bin/time -f "pygments py2000 %M" "$python" -m pygments -f png -O "$peer_options" -o "$out/m.png" \
  "$data/py2000.py" 2>>"$out/memory.txt" >/dev/null
for f in py30 py100 py2000; do
  /usr/bin/time -f "shiki $f %M" $shiki "$data/$f.py" "$out/m.png" 2>>"$out/memory.txt" >/dev/null
done
grep -E "^(tablira|pygments|shiki) " "$out/memory.txt" >"$out/memory.clean" || true
echo "   load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

"$python" - "$out" "$rounds" "$growth_rounds" "$line_sizes" "$col_sizes" "$growth" <<'EOF'
import json, statistics, sys, pathlib
out, rounds, growth_rounds = pathlib.Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
line_sizes, col_sizes = [int(x) for x in sys.argv[4].split()], [int(x) for x in sys.argv[5].split()]
full = sys.argv[6] == "full"

def load(stem, n):
    """Per command: every run's wall time, and each round's mean CPU time (user + system)."""
    wall, cpu = {}, {}
    for r in range(1, n + 1):
        for res in json.loads((out / f"{stem}.{r}.json").read_text())["results"]:
            wall.setdefault(res["command"], []).extend(res["times"])
            cpu.setdefault(res["command"], []).append(res["user"] + res["system"])
    return ({k: statistics.median(v) for k, v in wall.items()}, {k: statistics.median(v) for k, v in cpu.items()})

def verdict(ok):
    return "met" if ok else "MISSED"

def ms(t):
    return f"{t*1000:.0f} ms" if t < 10 else f"{t:.1f} s"

wall, cpu = {}, {}
for f in ("py30", "py100", "py2000"):
    w, c = load(f, rounds)
    ws, cs = load(f"{f}.shiki", rounds)
    wall[f], cpu[f] = {**w, **ws}, {**c, **cs}
floors = {}
for r in range(1, rounds + 1):
    for b in json.loads((out / f"floor.{r}.json").read_text())["benchmarks"]:
        if b.get("run_type") == "iteration":
            floors.setdefault(b["run_name"].split("/")[1], []).append(b["cpu_time"] / 1000)  # ms -> s
floor = {k: statistics.median(v) for k, v in floors.items()}
floor_bytes = {b["run_name"].split("/")[1]: int(b["zlib_bytes"])
               for b in json.loads((out / "floor.1.json").read_text())["benchmarks"] if b.get("run_type") == "iteration"}
definitions = int(json.loads((out / "registry.json").read_text())["benchmarks"][0]["definitions"])
swall, scpu = load("startup", rounds)
gwall, gcpu = load("growth", growth_rounds)
gsize = json.loads((out / "growth-sizes.json").read_text())
memory = {}
for line in (out / "memory.clean").read_text().splitlines():
    who, what, kb = line.split()
    memory[(who, what)] = int(kb) / 1024

print()
print("Whole runs (CPU = user + system, median of the rounds' means; wall: median of all runs)")
print()
print("| file | tablira CPU (wall) | Pygments CPU (wall) | shiki + resvg-js CPU (wall) | peak memory: tablira, Pygments, shiki |")
print("|---|---|---|---|---|")
for f in ("py30", "py100", "py2000"):
    w, c = wall[f], cpu[f]
    pyg = f"{memory[('pygments', f)]:.0f} MiB" if ("pygments", f) in memory else "-"
    print(f"| {f[2:]} lines | {ms(c['tablira'])} ({ms(w['tablira'])}) | {ms(c['pygments'])} ({ms(w['pygments'])}) | "
          f"{ms(c['shiki'])} ({ms(w['shiki'])}) | {memory[('tablira', f)]:.1f} MiB, {pyg}, {memory[('shiki', f)]:.0f} MiB |")

print()
print("Growth (one run of each size a round, median of the rounds; CPU = user + system)")
print()
print("| input | card (pixels) | CPU | per doubling | wall | CPU per line or column | M pixels/s of CPU |")
print("|---|---|---|---|---|---|---|")
for kind, sizes in (("lines", line_sizes), ("cols", col_sizes)):
    prev = None
    for n in sizes:
        name = f"{kind}{n}"
        w, h = gsize[name]
        c = gcpu[name]
        step = f"x{c/prev:.2f}" if prev else "-"
        label = f"{n} lines" if kind == "lines" else f"one line of {n} columns"
        print(f"| {label} | {w} x {h} | {ms(c)} | {step} | {ms(gwall[name])} | {c/n*1e6:.0f} µs | {w*h/c/1e6:.0f} |")
        prev = c
if full:
    for name, label in (("empty3000", "3000 empty lines"), ("empty30000", "30000 empty lines"),
                        ("string200000", "one line of 200,000 columns (unterminated string)")):
        w, h = gsize[name]
        print(f"| {label} | {w} x {h} | {ms(gcpu[name])} | - | {ms(gwall[name])} | - | {w*h/gcpu[name]/1e6:.0f} |")

def steps(kind, sizes):
    return [gcpu[f"{kind}{b}"] / gcpu[f"{kind}{a}"] for a, b in zip(sizes, sizes[1:])]

print()
print("| target | measured (CPU) | ratio | verdict |")
print("|---|---|---|---|")
for f, need in (("py30", 12), ("py100", 12), ("py2000", 7)):
    t, s = cpu[f]["tablira"], cpu[f]["shiki"]
    print(f"| {f[2:]} lines: at least {need}x faster than shiki + resvg-js | tablira {ms(t)}, shiki {ms(s)} "
          f"| {s/t:.1f}x (wall {wall[f]['shiki']/wall[f]['tablira']:.1f}x) | {verdict(s/t >= need)} |")
a, b = memory[("tablira", "py2000")], memory[("shiki", "py2000")]
print(f"| 2000 lines: peak memory a fiftieth of shiki's | {a:.1f} MiB against {b:.0f} MiB | 1/{b/a:.0f} "
      f"| {verdict(b / a >= 50)} |")
for f in ("py30", "py100"):
    a, b = memory[("tablira", f)], memory[("shiki", f)]
    print(f"| ({f[2:]} lines: peak memory against shiki's) | {a:.1f} MiB against {b:.0f} MiB | 1/{b/a:.0f} | - |")
t = cpu["py100"]["tablira"]
print(f"| 100 lines: within 1.2x of the floor | tablira {ms(t)}, floor {ms(floor['py100.py'])} "
      f"| {t/floor['py100.py']:.2f}x | {verdict(t/floor['py100.py'] <= 1.2)} |")
print(f"| (30 lines against their floor) | tablira {ms(cpu['py30']['tablira'])}, floor {ms(floor['py30.py'])} "
      f"| {cpu['py30']['tablira']/floor['py30.py']:.2f}x | - |")
for f in ("py30", "py100"):
    ours, ref = (out / f"{f}.tablira.png").stat().st_size, floor_bytes[f"{f}.py"]
    print(f"| ({f[2:]} lines: file size against the same rows through libdeflate level 6) | {ours:,} bytes against "
          f"{ref:,} (zlib stream alone) | {ours/ref:.3f}x | - |")
extra = (scpu["tablira"] - scpu["trivial"]) * 1000
print(f"| start-up: tablira -h ({definitions} definitions) within 1 ms of a trivial program | tablira "
      f"{scpu['tablira']*1000:.2f} ms, trivial {scpu['trivial']*1000:.2f} ms (wall {swall['tablira']*1000:.2f} "
      f"and {swall['trivial']*1000:.2f} ms) | +{extra:.2f} ms | {verdict(extra <= 1)} |")
for kind, sizes, label in (("lines", line_sizes, "lines"), ("cols", col_sizes, "columns")):
    s = steps(kind, sizes)
    print(f"| growth with {label} ({sizes[0]} to {sizes[-1]}): linear, at most x2.1 per doubling | "
          + ", ".join(f"x{x:.2f}" for x in s) + f" | worst x{max(s):.2f} | {verdict(max(s) <= 2.1)} |")
if full:
    a, b = gcpu["empty3000"] / 3000, gcpu["empty30000"] / 30000
    print(f"| per-line cost at 30000 empty lines within 1.15x of that at 3000 | {a*1e6:.0f} µs, {b*1e6:.0f} µs a line "
          f"| {b/a:.2f}x | {verdict(b / a <= 1.15)} |")
    c = gcpu["string200000"]
    print(f"| one line of 200,000 columns under 15 s of CPU | {c:.1f} s | - | {verdict(c < 15)} |")
print("| *first-round targets, kept* | | | |")
for f, need in (("py30", 5.0), ("py100", 3.5), ("py2000", 1.5)):
    t, p = cpu[f]["tablira"], cpu[f]["pygments"]
    print(f"| {f[2:]} lines: at least {need}x faster than Pygments | tablira {ms(t)}, Pygments {ms(p)} "
          f"| {p/t:.1f}x (wall {wall[f]['pygments']/wall[f]['tablira']:.1f}x) | {verdict(p/t >= need)} |")
for f in ("py2000", "py5000"):
    mib = memory[("tablira", f)]
    print(f"| {f[2:]} lines: peak memory under 64 MiB | {mib:.1f} MiB | - | {verdict(mib < 64)} |")
EOF

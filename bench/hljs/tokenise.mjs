// Times highlight.js on whole files, the peer figure for BM_TokeniseFile.
//   node tokenise.mjs LANGUAGE FILE [LANGUAGE FILE ...]
// For each pair: a few warm-up runs, then timed runs until at least MIN_SECONDS have passed and at least MIN_RUNS
// were made. Prints one tab-separated line per file:
//   language  file  bytes  median MB/s by CPU time  median MB/s by wall time  runs
// MB is 10^6 bytes. CPU time is the process's user + system time (V8's helper threads included).
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import hljs from "highlight.js";

const WARMUP_RUNS = 5;
const MIN_RUNS = 20;
const MIN_SECONDS = 1.0;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

function cpuSeconds() {
  const u = process.cpuUsage();
  return (u.user + u.system) / 1e6;
}

function timeFile(language, file) {
  if (!hljs.getLanguage(language)) throw new Error(`highlight.js knows no language ${language}`);
  const code = readFileSync(file, "utf8");
  const bytes = Buffer.byteLength(code, "utf8");
  let sink = 0;
  const once = () => {
    sink += hljs.highlight(code, { language, ignoreIllegals: true }).value.length;
  };
  for (let i = 0; i < WARMUP_RUNS; i++) once();
  const cpu = [];
  const wall = [];
  const start = process.hrtime.bigint();
  while (cpu.length < MIN_RUNS || Number(process.hrtime.bigint() - start) / 1e9 < MIN_SECONDS) {
    const w0 = process.hrtime.bigint();
    const c0 = cpuSeconds();
    once();
    const c1 = cpuSeconds();
    const w1 = process.hrtime.bigint();
    cpu.push(c1 - c0);
    wall.push(Number(w1 - w0) / 1e9);
  }
  if (sink === 0) throw new Error("highlight.js produced nothing");
  // A run faster than the CPU clock's resolution would divide by zero; count it as one microsecond.
  const rate = (seconds) => bytes / Math.max(seconds, 1e-6) / 1e6;
  return { language, file: basename(file), bytes, cpu: rate(median(cpu)), wall: rate(median(wall)), runs: cpu.length };
}

const args = process.argv.slice(2);
if (args.length === 0 || args.length % 2 !== 0) {
  console.error("usage: node tokenise.mjs LANGUAGE FILE [LANGUAGE FILE ...]");
  process.exit(2);
}
for (let i = 0; i < args.length; i += 2) {
  const r = timeFile(args[i], args[i + 1]);
  console.log([r.language, r.file, r.bytes, r.cpu.toFixed(3), r.wall.toFixed(3), r.runs].join("\t"));
}

// chrono-node's parse on one whole text, for bench/peers/run.sh:
// chrono.parse(text) with its defaults (English, the reference date "now").
// Warm-up (compiled by the JIT): calls on a small text for two seconds, then
// on the text itself for a second when it is under a megabyte. Then calls are
// timed until there are ROUNDS of them and a second has passed, none started
// after SECONDS; their median is printed. A kilobyte is 1,024 bytes of the
// file's UTF-8.
//
// Usage: node chrono_bench.js MODULES_DIR ROUNDS SECONDS WARMUP_FILE FILE
// Prints: name, KB, results, rounds, median ms, ms per KB.
'use strict';
const fs = require('fs');
const path = require('path');

const WARMUP_SMALL_MS = 2000;
const WARMUP_SELF_MS = 1000;
const WARMUP_SELF_BELOW_BYTES = 1 << 20;
const MIN_TIMED_MS = 1000;
const [modules, roundsArg, secondsArg, warmupFile, file] = process.argv.slice(2);
const chrono = require(path.join(path.resolve(modules), 'chrono-node'));
const rounds = Number(roundsArg);
const budgetMs = Number(secondsArg) * 1000;

const warmup = fs.readFileSync(warmupFile, 'utf8');
const bytes = fs.readFileSync(file);
const text = bytes.toString('utf8');
function warmUp(sample, forMs) {
  const start = process.hrtime.bigint();
  while (Number(process.hrtime.bigint() - start) / 1e6 < forMs) chrono.parse(sample);
}
warmUp(warmup, WARMUP_SMALL_MS);
if (bytes.length < WARMUP_SELF_BELOW_BYTES) warmUp(text, WARMUP_SELF_MS);
const ms = [];
let spent = 0;
let found = 0;
while ((ms.length < rounds || spent < MIN_TIMED_MS) && (ms.length === 0 || spent < budgetMs)) {
  const start = process.hrtime.bigint();
  found = chrono.parse(text).length;
  const call = Number(process.hrtime.bigint() - start) / 1e6;
  ms.push(call);
  spent += call;
}
ms.sort((a, b) => a - b);
const n = ms.length;
const median = n % 2 ? ms[(n - 1) / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
const kb = bytes.length / 1024;
console.log(`${path.basename(file)} ${kb.toFixed(1)} ${found} ${n} ${median.toFixed(2)} ${(median / kb).toFixed(4)}`);

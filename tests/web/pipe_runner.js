// Runs the page's tutor module under Node as on a pipe: the lines of standard input go in,
// the rows come out on standard output as the console host writes them to a pipe.
// With --practice, practice mode, its problems of --level N (default 2) from --seed N; with
// --lcm, the tutor clearing denominators by their least common multiple.
// Usage: node pipe_runner.js MODULE.js [--lcm | --practice [--level N] [--seed N]] < lines
'use strict';
const fs = require('fs');
const path = require('path');

const createIchiji = require(path.resolve(process.argv[2]));
const options = process.argv.slice(3);
const option = (name, fallback) => {
  const at = options.indexOf(name);
  return at >= 0 ? Number(options[at + 1]) : fallback;
};
const practice = options.includes('--practice');
const leastMultiple = options.includes('--lcm') ? 1 : 0;
const input = fs.readFileSync(0);

// Lines as the console host's stream reader takes them: each ends at "\n", without a "\r"
// before it; bytes after the last "\n" are one more line.
const lines = [];
for (let start = 0; start < input.length;) {
  let end = input.indexOf(10, start);
  const last = end < 0;
  if (last) end = input.length;
  let stop = end;
  if (stop > start && input[stop - 1] === 13) --stop;
  lines.push(input.subarray(start, stop));
  start = end + 1;
}

const chunks = [];
const hooks = {
  ichijiLineState: () => (lines.length > 0 ? 1 : 2),
  ichijiTakeLine: () => lines.shift(),
  ichijiWaitLine: () => Promise.resolve(),
  ichijiOutput: (bytes) => chunks.push(Buffer.from(bytes)),
  ichijiLevel: () => option('--level', 2),
  ichijiKeptProblem: () => '',
  ichijiProblem: () => {},
};

createIchiji(hooks)
  .then((tutor) => (practice ?
    tutor.ccall('ichijiRunPractice', 'number', ['number', 'number'], [1, option('--seed', 0)],
        {async: true}) :
    tutor.ccall('ichijiRunSession', 'number', ['number', 'number'], [1, leastMultiple],
        {async: true})))
  .then((status) => {
    const output = Buffer.concat(chunks);
    for (let done = 0; done < output.length;) done += fs.writeSync(1, output, done);
    process.exitCode = status;
  });

// The web page's benchmark (`make bench-web`): its size with the files beside it, how soon
// the first prompt is drawn, and how soon the road is answered and drawn after Enter, in
// headless Chromium: in lessons of 30 to a page, and the 30th against the 300th answer of
// one long session. Prints a summary and exits non-zero when a target is missed.
// Environment: BENCH_LOADS (page loads, default 40), BENCH_ANSWERS (answers, default 300).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {launch, close, pageUrl} = require('../tests/web/browser.js');

const kFirstPromptMs = 300;
const kAnswerMs = 16;
const kGzippedBytes = 300 * 1024;
const kLongSessionRatio = 1.2;  // the 300th answer against the 30th
const kBeside = ['sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const kRoad = '2(5x/3-6)=3-(5-4x)';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const spread = (values) => `min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}`;

// A tab whose page keeps no session from the one before.
async function freshPage(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => localStorage.clear());
  return page;
}

async function firstPrompts(browser, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const page = await freshPage(browser);
    await page.goto(pageUrl());
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0,
        {timeout: 60000});
    // From the start of the navigation (the time origin) to the first prompt on the page.
    times.push(await page.evaluate(() => performance.getEntriesByName('ichiji-prompt')[0].startTime));
    await page.close();
  }
  return times;
}

// Each answer: from the Enter keydown to the next prompt drawn, with the new rows' style and
// layout done (read back from the newest row), as the browser has them before it paints;
// `count` answers on one page.
async function answers(browser, count) {
  const page = await freshPage(browser);
  await page.setViewport({width: 1280, height: 900});
  await page.goto(pageUrl());
  await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0,
      {timeout: 60000});
  const times = await page.evaluate(async (road, n) => {
    const field = document.getElementById('line');
    const screen = document.getElementById('screen');
    const out = [];
    for (let i = 0; i < n; ++i) {
      const drawn = new Promise((resolve) =>
        window.addEventListener('ichiji-prompt', resolve, {once: true}));
      field.value = road;
      const start = performance.now();
      field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
      await drawn;
      screen.lastElementChild.getBoundingClientRect();
      out.push(performance.now() - start);
      // A frame between answers, as between a person's.
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }
    return out;
  }, kRoad, count);
  const rows = await page.$$eval('#screen .row', (list) => list.length);
  await page.close();
  return {times, rows};
}

(async () => {
  const loads = Number(process.env.BENCH_LOADS || 40);
  const count = Number(process.env.BENCH_ANSWERS || 300);
  // A lesson's worth of equations on one page; then a fresh page, until `count`.
  const perLesson = 30;
  const file = pageUrl().slice('file://'.length);
  const bytes = fs.readFileSync(file);
  let gzipped = zlib.gzipSync(bytes, {level: 9}).length;
  for (const name of kBeside) {
    gzipped += zlib.gzipSync(fs.readFileSync(path.join(path.dirname(file), name)), {level: 9}).length;
  }

  const browser = await launch();
  let first;
  let lessons;
  let long;
  try {
    await firstPrompts(browser, 3);  // the browser's own first start-up is not the page's
    first = await firstPrompts(browser, loads);
    lessons = [];
    for (let done = 0; done < count; done += perLesson) {
      lessons.push(...(await answers(browser, Math.min(perLesson, count - done))).times);
    }
    long = await answers(browser, count);
  } finally {
    await close(browser);
  }

  const failures = [];
  const check = (name, value, limit) => {
    if (!(value < limit)) failures.push(`${name}: ${value.toFixed(1)} (target < ${limit})`);
  };
  const firstMedian = median(first);
  const lessonMedian = median(lessons);
  check('first prompt, ms', firstMedian, kFirstPromptMs);
  check('answer, ms', lessonMedian, kAnswerMs);
  check('page gzipped, bytes', gzipped, kGzippedBytes);
  // Answers 21 to 40 and 281 to 300 of the long session: around the 30th and the 300th.
  const around30 = median(long.times.slice(20, 40));
  const around300 = median(long.times.slice(-20));
  check('the 30th answer, ms', around30, kAnswerMs);
  check('the 300th answer, ms', around300, kAnswerMs);
  check('the 300th answer against the 30th', around300 / around30, kLongSessionRatio);

  console.log(`page: ${bytes.length} bytes; with the worker, manifest and icons ${gzipped} ` +
              `gzipped (target < ${kGzippedBytes})`);
  console.log(`first prompt after the page starts loading: median ${firstMedian.toFixed(1)} ms ` +
              `over ${loads} loads (${spread(first)}; target < ${kFirstPromptMs})`);
  console.log(`the road answered and drawn after Enter, ${perLesson} to a page: median ` +
              `${lessonMedian.toFixed(2)} ms over ${lessons.length} (${spread(lessons)}; ` +
              `target < ${kAnswerMs})`);
  console.log(`the same, ${count} on one page: median ${median(long.times).toFixed(2)} ms; ` +
              `around the 30th (21st to 40th) ${around30.toFixed(2)} ms, around the ` +
              `${count}th (last 20, up to ${long.rows} rows on the page) ${around300.toFixed(2)} ms: ` +
              `${(around300 / around30).toFixed(2)}x (target < ${kAnswerMs} ms each, ` +
              `at most ${kLongSessionRatio}x)`);
  if (failures.length > 0) {
    console.log(`missed: ${failures.join('; ')}`);
    process.exitCode = 1;
  }
})();

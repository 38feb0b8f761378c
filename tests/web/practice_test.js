// Practice mode on the page, in headless Chromium: the 練習 switch runs the tutor's practice
// session on the page's console; the table of mistakes of the console's tests gets the
// same messages and the same rows and red characters as the console host; the kept
// session brings back the mode and each problem given, and "?" then goes on with the
// problems the native binary draws from the same seed. Usage: node --test practice_test.js
// (SCREEN_DUMP, ICHIJI and ICHIJI_PAGE from the environment; see tests/CMakeLists.txt).
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {launch, close} = require('./browser.js');
const {kTimeout, promptAfter, promptCount, typeLine, openPage, assertQuiet, rowTexts,
  nativeRows, pageRows, trimmed} = require('./driver.js');

// The console's table: equation, line and message, by tabs.
const kCases = fs.readFileSync(path.join(__dirname, '../practice/mistakes.txt'), 'utf8')
    .split('\n').filter((row) => row !== '' && !row.startsWith('#'))
    .map((row) => row.split('\t'))
    .map(([equation, line, message]) => ({equation, line, message}));

const kStepPrompt = '次の式を入力しなさい? ';

// Clicks a button of the toolbar and waits for the tutor's next prompt.
async function press(page, id) {
  const before = await promptCount(page);
  await page.click(id);
  await promptAfter(page, before);
}

const pressed = (page) => page.evaluate(() =>
  ['mode-explain', 'mode-practice'].map((id) =>
    document.getElementById(id).getAttribute('aria-pressed')));

describe('the mistakes through the page', {timeout: 20 * kTimeout}, () => {
  let browser;
  let page;
  let first = 0;  // the first row of the practice session
  // Each case, then the give-up that shows the rest of the solution.
  const lines = kCases.flatMap((c) => [c.equation, c.line, '']);
  before(async () => {
    browser = await launch();
    page = await openPage(browser);
    first = (await pageRows(page)).length;
    await press(page, '#mode-practice');
    for (const line of lines) await typeLine(page, line);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  test('the switch shows 練習 pressed', async () => {
    assert.deepEqual(await pressed(page), ['false', 'true']);
  });

  test('each line gets its message', async () => {
    const rows = (await rowTexts(page)).map((row) => row.replace(/ +$/, ''));
    let r = 0;
    for (const c of kCases) {
      r = rows.indexOf(kStepPrompt + c.line, r);
      assert.ok(r >= 0, `${c.equation} -> ${c.line}: no prompt with the line`);
      const said = rows.slice(r + 1).find((row) => row.startsWith('✕') || row.startsWith('〇'));
      assert.equal(said, c.message, `${c.equation} -> ${c.line}`);
    }
  });

  test('the rows and their red characters are the console host\'s', async () => {
    const expected = nativeRows(lines, {practice: true}).map(trimmed);
    const actual = (await pageRows(page)).slice(first).map(trimmed);
    assert.equal(actual.length, expected.length, 'row count');
    for (let i = 0; i < expected.length; ++i) {
      assert.equal(actual[i].text, expected[i].text, `text of row ${i}`);
      assert.deepEqual(actual[i].red, expected[i].red, `red of row ${i}: ${expected[i].text}`);
    }
    assertQuiet(page);
  });
});

describe('the kept practice session', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  // The problems that `ichiji -p` draws for `count` "?" at `level` from `seed`, each
  // given up at once.
  function nativeProblems(seed, level, count) {
    const out = execFileSync(process.env.ICHIJI,
        ['-p', '--seed', String(seed), '--level', String(level)],
        {input: '?\n\n'.repeat(count), encoding: 'utf8'});
    return out.split('\n').filter((row) => row.startsWith('問題 '));
  }

  test('a reload brings back the mode and each problem; ? goes on with the seed\'s',
      async () => {
        const page = await openPage(browser);
        await press(page, '#mode-practice');
        await page.select('#level', '3');
        await typeLine(page, '?');
        await typeLine(page, 'x=0');
        const shown = (await rowTexts(page)).filter((row) => row.startsWith('問題 '));
        assert.equal(shown.length, 1);
        const rows = await pageRows(page);

        const before = await promptCount(page);
        await page.reload();
        await page.waitForFunction(
            () => performance.getEntriesByName('ichiji-prompt').length > 0);
        assert.ok(before > 0);
        assert.deepEqual(await pressed(page), ['false', 'true']);
        assert.deepEqual(await pageRows(page), rows, 'the session as it was');
        assert.equal(await page.$eval('#level', (select) => select.value), '3');

        await typeLine(page, '');  // gives up the kept problem
        await typeLine(page, '?');
        const seed = await page.evaluate(
            () => JSON.parse(localStorage.getItem('ichiji-sessions')).at(-1).seed);
        const problems = (await rowTexts(page)).filter((row) => row.startsWith('問題 '));
        assert.deepEqual(problems.map((row) => row.trimEnd()), nativeProblems(seed, 3, 2));
        assertQuiet(page);
        await page.close();
      });

  test('a session kept before the modes comes back as 解説', async () => {
    const page = await openPage(browser);
    await page.evaluate(() => localStorage.setItem('ichiji-sessions',
        JSON.stringify([['2x=4', ''], ['3x=9']])));
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    const rows = (await rowTexts(page)).map((row) => row.trimEnd());
    assert.ok(rows.includes('一次方程式を入力しなさい? 2x=4'));
    assert.ok(rows.some((row) => row.endsWith('ｘ = 3')), 'the last session solved again');
    assert.deepEqual(await pressed(page), ['true', 'false']);
    assertQuiet(page);
    await page.close();
  });

  test('解説 again solves the equation typed', async () => {
    const page = await openPage(browser);
    await press(page, '#mode-practice');
    await press(page, '#mode-explain');
    assert.deepEqual(await pressed(page), ['true', 'false']);
    await typeLine(page, '2x=4');
    const rows = (await rowTexts(page)).map((row) => row.trimEnd());
    assert.ok(rows.some((row) => row.endsWith('ｘ = 2')), 'the worked solution');
    assert.ok(!rows.some((row) => row.startsWith(kStepPrompt)), 'no line of working asked');
    assertQuiet(page);
    await page.close();
  });
});

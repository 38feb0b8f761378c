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
const {launch, close, pageUrl} = require('./browser.js');
const {kTimeout, promptAfter, promptCount, typeLine, openPage, assertQuiet, rowTexts,
  nativeRows, pageRows, trimmed, serveDirectory} = require('./driver.js');

// The console's table: equation, line and message, by tabs.
const kCases = fs.readFileSync(path.join(__dirname, '../practice/mistakes.txt'), 'utf8')
    .split('\n').filter((row) => row !== '' && !row.startsWith('#'))
    .map((row) => row.split('\t'))
    .map(([equation, line, message]) => ({equation, line, message}));

const kStepPrompt = '次の式を入力しなさい? ';

// An empty line at a step: asked first, then Enter again gives the problem up.
async function giveUp(page) {
  await page.keyboard.press('Enter');
  await typeLine(page, '');
}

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
    for (const line of lines) await (line === '' ? giveUp(page) : typeLine(page, line));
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

        await giveUp(page);  // the kept problem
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

describe('giving up at a step, a link to practise an equation', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  const kGiveUp = 'この問題の解き方を表示しますか？（もう一度 Enter キーでも表示します）';
  const asked = (page) => page.evaluate(() => {
    const ask = document.getElementById('ask');
    return ask.hidden ? null : [...ask.querySelectorAll('p, button')].map((e) => e.textContent);
  });
  const focused = (page) => page.evaluate(() => document.activeElement?.id);
  // The alerts of the accessibility tree, and the names of the buttons on the question.
  async function announced(page) {
    const tree = await page.accessibility.snapshot({interestingOnly: false});
    const alerts = [];
    const buttons = [];
    const walk = (node, inAlert) => {
      const alert = inAlert || node.role === 'alert';
      if (alert && node.role === 'StaticText' && node.name) alerts.push(node.name);
      if (node.role === 'button') buttons.push(node.name);
      for (const child of node.children || []) walk(child, alert);
    };
    walk(tree, false);
    return {alerts, buttons};
  }
  test('an empty line at a step asks; 続ける, Enter again and 表示する answer it', async () => {
    const page = await openPage(browser);
    await press(page, '#mode-practice');
    await typeLine(page, '2x+3=7');
    const before = await rowTexts(page);
    await page.keyboard.press('Enter');
    assert.deepEqual(await asked(page), [kGiveUp, '表示する', '続ける']);
    assert.deepEqual(await rowTexts(page), before, 'nothing sent yet');
    assert.equal(await focused(page), 'line', 'the focus stays in the field');
    const said = await announced(page);
    assert.ok(said.alerts.includes(kGiveUp), said.alerts.join('\n'));
    assert.ok(said.buttons.includes('表示する') && said.buttons.includes('続ける'));

    await page.click('#ask-no');
    assert.equal(await asked(page), null);
    assert.equal(await focused(page), 'line', 'back in the field');
    assert.deepEqual(await rowTexts(page), before, 'still nothing sent');
    await typeLine(page, '2x=4');
    await page.keyboard.press('Enter');
    assert.equal((await asked(page))[0], kGiveUp);
    await typeLine(page, '');  // Enter again gives it up
    assert.equal(await asked(page), null);
    assert.ok((await rowTexts(page)).includes('両辺をｘの係数 2 で割る       ｘ = 2'));

    await typeLine(page, '3x=6');
    await page.keyboard.press('Enter');
    await press(page, '#ask-yes');
    assert.equal(await focused(page), 'line');
    // At the equation prompt an empty line asks whether to end the session, as before.
    await page.keyboard.press('Enter');
    assert.equal((await asked(page))[0],
        'セッションを終わりますか？（もう一度 Enter キーでも終わります）');
    await page.keyboard.press('Escape');

    const expected = nativeRows(['2x+3=7', '2x=4', '', '3x=6', ''], {practice: true})
        .map((row) => trimmed(row).text);
    assert.deepEqual(await lastSession(page), expected,
        'the solutions shown, as the console host shows them');
    assertQuiet(page);
    await page.close();
  });

  for (const size of [
    {name: 'phone', viewport: {width: 390, height: 844, deviceScaleFactor: 3}, touch: true},
    {name: 'tablet-portrait', viewport: {width: 768, height: 1024}, touch: true},
    {name: 'projector', viewport: {width: 1920, height: 1080}},
  ]) {
    test(`${size.name}: the question's buttons of 44 px or more, the prompt in view`,
        async () => {
      const page = await openPage(browser, size);
      await press(page, '#mode-practice');
      await typeLine(page, '2(5x/3-6)=3-(5-4x)');
      await page.keyboard.press('Enter');
      const boxes = await page.$$eval('#ask button', (buttons) => buttons.map((button) => {
        const r = button.getBoundingClientRect();
        return {w: r.width, h: r.height, inView: r.top >= 0 && r.bottom <= innerHeight &&
          r.left >= 0 && r.right <= innerWidth};
      }));
      for (const box of boxes) {
        assert.ok(box.w >= 44 && box.h >= 44 && box.inView, JSON.stringify(box));
      }
      const promptInView = await page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const row = document.querySelector('#screen > .row.prompt').getBoundingClientRect();
        return row.top >= screen.top - 0.5 && row.bottom <= screen.bottom + 0.5;
      });
      assert.equal(promptInView, true, 'the step\'s prompt in view above the question');
      if (process.env.ICHIJI_SHOTS) {
        fs.mkdirSync(process.env.ICHIJI_SHOTS, {recursive: true});
        await page.screenshot({path: path.join(process.env.ICHIJI_SHOTS,
            `web-${size.name}-give-up.png`)});
      }
      assertQuiet(page);
      await page.close();
    });
  }

  const url = (page) => page.$eval('#link-url', (input) => input.value);

  test('リンク in 練習 gives the equation being worked, or the problem ? gave', async () => {
    // Served: a page from a file has no link to give.
    const server = await serveDirectory(path.dirname(pageUrl().slice('file://'.length)));
    const base = server.url;
    const page = await openPage(browser, {at: base});
    await press(page, '#mode-practice');
    await page.click('#share');
    assert.equal(await url(page), '');
    assert.equal(await page.$eval('#link-state', (s) => s.textContent), 'まだ式がありません。');
    await typeLine(page, '2(x+1)=3x/4');
    await page.click('#share');
    const link = base + '#q=2(x%2B1)%3D3x%2F4&practice';
    assert.equal(await url(page), link);
    await page.click('#link-close');
    await typeLine(page, 'abc');  // a line of working refused: still that equation
    await giveUp(page);
    await typeLine(page, 'y=1');  // an equation refused: still the last one taken
    await page.click('#share');
    assert.equal(await url(page), link);
    await page.click('#link-close');
    await typeLine(page, '?');
    const problem = (await rowTexts(page)).filter((row) => row.startsWith('問題 ')).at(-1)
        .slice('問題 '.length).trimEnd();
    await page.click('#share');
    assert.equal(await url(page), base + '#q=' + encodeURIComponent(problem) + '&practice');
    assertQuiet(page);
    await page.close();
    await server.close();
  });

  // The rows of the last session on the page from its banner, as their texts.
  async function lastSession(page) {
    const rows = (await pageRows(page)).map((row) => trimmed(row).text);
    return rows.slice(rows.lastIndexOf(rows[0]));
  }
  // The last session is one of practice, from its banner up to its first prompt for a line
  // of working as the console host draws it for `line`.
  async function assertPractising(page, line) {
    await page.waitForFunction((prompt) =>
      document.querySelector('#screen > .row.prompt')?.textContent.startsWith(prompt),
    {}, kStepPrompt);
    assert.deepEqual(await pressed(page), ['false', 'true']);
    const native = nativeRows([line], {practice: true}).map((row) => trimmed(row).text);
    const upTo = native.findIndex((row) => row.startsWith(kStepPrompt.trimEnd()));
    assert.deepEqual(await lastSession(page), native.slice(0, upTo + 1));
  }

  test('#q=...&practice opens 練習 with the equation; from 解説 or a step, a new session',
      async () => {
        const opened = await openPage(browser, {at: pageUrl() + '#q=2x-6%3D3&practice'});
        await assertPractising(opened, '2x-6=3');
        assert.equal((await rowTexts(opened)).filter((row) => row.startsWith('+-+-')).length, 2,
            'one banner: no session of 解説 before it');
        assert.equal(await opened.evaluate(() => location.hash), '', 'taken once');
        await opened.close();

        const page = await openPage(browser);
        await typeLine(page, '2x=4');
        await page.evaluate(() => { location.hash = '#q=3x%2B1%3D7&practice'; });
        await assertPractising(page, '3x+1=7');
        assert.ok((await rowTexts(page)).includes('両辺をｘの係数 2 で割る       ｘ = 2'),
            'the session of 解説 kept above');
        await page.evaluate(() => { location.hash = '#q=5x%3D10&practice'; });
        await assertPractising(page, '5x=10');
        // A link of 解説 from a step of 練習: that equation solved in a session of 解説.
        await page.evaluate(() => { location.hash = '#q=4x%3D8'; });
        await page.waitForFunction(() => [...document.querySelectorAll('#screen .row')]
            .some((row) => row.textContent === '両辺をｘの係数 4 で割る       ｘ = 2'));
        assert.deepEqual(await pressed(page), ['true', 'false']);
        assertQuiet(page);
        await page.close();
      });
});

// The page in headless Chromium, used as a person would: typing into the focused field.
// Its rows and red characters must be the console host's for the same lines, every
// character must stand on the grid whatever the fonts, and the page must ask nothing of
// any other host. Usage: node --test page_test.js (SCREEN_DUMP, GEN_EQUATIONS and
// ICHIJI_PAGE from the environment, and ICHIJI_SHOTS, where a session printed to PDF is
// written when it is set; see tests/CMakeLists.txt).
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {launch, close, pageUrl} = require('./browser.js');
const {kTimeout, promptCount, promptAfter, typeLine, openPage, assertQuiet, serveDirectory,
  nativeRows, pageRows, trimmed} = require('./driver.js');
const transcripts = path.join(__dirname, '../e2e/transcripts');

// The lines of the end-to-end inputs but the empty ones (which end a session), at most
// twelve of each (the pipe test takes them all), and a few generated equations.
function sessionLines() {
  const lines = [];
  for (const name of fs.readdirSync(transcripts).sort()) {
    if (!name.endsWith('.in')) continue;
    const typed = fs.readFileSync(path.join(transcripts, name), 'utf8').split('\n');
    lines.push(...typed.filter((line) => line !== '').slice(0, 12));
  }
  const generated = execFileSync(process.env.GEN_EQUATIONS, ['12', '5'], {encoding: 'utf8'});
  return lines.concat(generated.split('\n').filter((line) => line !== ''));
}

// Every box stands at its column of the 80-column grid, as wide as the cells of its
// characters, and each character but the blank is drawn centred in its cell or cells.
function gridFaults(page) {
  return page.evaluate(() => {
    // East Asian Wide and Fullwidth, as far as the tutor and these tests write them.
    const wide = /[\u1100-\u115f\u2e80-\u303e\u3041-\u33ff\u3400-\u4dbf\u4e00-\u9fff\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/;
    const faults = [];
    const rows = [...document.querySelectorAll('#screen .row:not(.notice)')];
    for (const [r, row] of rows.entries()) {
      const screen = row.getBoundingClientRect();  // 80 columns wide
      const cell = screen.width / 80;
      const slack = Math.max(1, cell / 10);
      let column = 0;
      for (const span of row.querySelectorAll('span')) {
        const text = span.textContent;
        // A character with zero-width marks after it has a box of its own.
        const glyphs = [...text].length > 1 && !/\p{M}/u.test(text) ? [...text] : [text];
        const widths = glyphs.map((glyph) => (wide.test(glyph) ? 2 : 1));
        const cells = widths.reduce((a, b) => a + b, 0);
        const box = span.getBoundingClientRect();
        const where = `row ${r} column ${column} "${text}"`;
        if (Math.abs(box.left - (screen.left + column * cell)) > 0.5 ||
            Math.abs(box.width - cells * cell) > 0.5) {
          faults.push(`${where}: box from ${box.left}, ${box.width} wide (cell ${cell})`);
        }
        const range = document.createRange();
        let offset = 0;
        let at = column;
        for (const [k, glyph] of glyphs.entries()) {
          range.setStart(span.firstChild, offset);
          range.setEnd(span.firstChild, offset + glyph.length);
          offset += glyph.length;
          const centre = screen.left + (at + widths[k] / 2) * cell;
          at += widths[k];
          if (glyph === ' ') continue;  // a blank is not drawn
          const drawn = range.getBoundingClientRect();
          if (drawn.width === 0 || Math.abs((drawn.left + drawn.right) / 2 - centre) > slack) {
            faults.push(`${where}: "${glyph}" drawn from ${drawn.left} to ${drawn.right}, ` +
                        `its cell's centre at ${centre}`);
          }
        }
        column += cells;
      }
      if (column > 80) faults.push(`row ${r}: ${column} columns`);
    }
    return faults;
  });
}

// Whether the page's CJK monospace font is there: its narrow and wide Latin letters then
// have one advance.
function hasCjkMono(page) {
  return page.evaluate(() => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = '40px "Noto Sans Mono CJK JP", sans-serif';
    return context.measureText('iiii').width === context.measureText('WWWW').width;
  });
}

describe('the page with the default fonts', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  const lines = sessionLines();
  before(async () => {
    browser = await launch();
    page = await openPage(browser);
    for (const line of lines) await typeLine(page, line);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  test('the page is a Japanese document with a live log of rows', async () => {
    const facts = await page.evaluate(() => {
      const screen = document.getElementById('screen');
      return {
        lang: document.documentElement.lang,
        title: document.title,
        viewport: document.querySelector('meta[name=viewport]')?.content,
        role: screen.getAttribute('role'),
        live: screen.getAttribute('aria-live'),
      };
    });
    assert.equal(facts.lang, 'ja');
    assert.ok(facts.title.length > 0);
    assert.match(facts.viewport, /width=device-width/);
    assert.equal(facts.role, 'log');
    assert.equal(facts.live, 'polite');
  });

  test('the rows and their red characters are the console host\'s', async () => {
    const expected = nativeRows(lines).map(trimmed);
    const actual = (await pageRows(page)).map(trimmed);
    assert.equal(actual.length, expected.length, 'row count');
    for (let i = 0; i < expected.length; ++i) {
      assert.equal(actual[i].text, expected[i].text, `text of row ${i}`);
      assert.deepEqual(actual[i].red, expected[i].red, `red of row ${i}: ${expected[i].text}`);
    }
  });

  test('every character stands on the grid', async () => {
    assert.equal(await hasCjkMono(page), true, 'the CJK monospace font is installed');
    assert.deepEqual(await gridFaults(page), []);
  });

  test('selected rows copy as their text, bars and minus signs as "-"', async () => {
    const copy = (from, to) => page.evaluate((first, last) => {
      const rows = [...document.querySelectorAll('#screen .row')].slice(first, last);
      const range = document.createRange();
      range.setStartBefore(rows[0]);
      range.setEndAfter(rows[rows.length - 1]);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      const data = new DataTransfer();
      document.dispatchEvent(new ClipboardEvent('copy', {clipboardData: data, bubbles: true,
        cancelable: true}));
      getSelection().removeAllRanges();
      return [data.getData('text/plain'), rows.map((row) => row.textContent)];
    }, from, to);
    // From the banner into the first equations; then rows far back, out of view.
    for (const [from, to] of [[0, 60], [300, 420]]) {
      const [copied, rows] = await copy(from, to);
      assert.equal(copied, rows.join('\n'));
    }
    const expected = nativeRows(lines).map((row) => row.text.replace(/ +$/, ''));
    const [copied] = await copy(0, expected.length);
    assert.deepEqual(copied.split('\n').map((row) => row.replace(/ +$/, '')), expected);
  });

  test('the newest row is in view and the field has the focus', async () => {
    const facts = await page.evaluate(() => {
      const rows = document.querySelectorAll('#screen .row');
      const last = rows[rows.length - 1].getBoundingClientRect();
      const screen = document.getElementById('screen').getBoundingClientRect();
      return {
        lastInView: last.bottom <= screen.bottom + 0.5 && last.top >= screen.top,
        focused: document.activeElement?.id,
        prompt: rows[rows.length - 1].textContent,
      };
    });
    assert.equal(facts.lastInView, true);
    assert.equal(facts.focused, 'line');
    assert.equal(facts.prompt, '一次方程式を入力しなさい? ');
  });

  test('nothing is asked of another host and the console shows no error', () => {
    assertQuiet(page);
  });
});

describe('the page without a CJK monospace font', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch({withoutCjkMono: true});
    page = await openPage(browser);
    for (const line of ['2(5x/3-6)=3-(5-4x)', '3x/4+2=x/6', '2x=y']) await typeLine(page, line);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  test('every character still stands on the grid', async () => {
    assert.equal(await hasCjkMono(page), false, 'the CJK monospace font is left out');
    assert.deepEqual(await gridFaults(page), []);
    assertQuiet(page);
  });
});

describe('the page with no monospace font at all', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch({withoutCjkMono: true});
    page = await openPage(browser, {html: (text) => text.replace('</style>',
      '#screen, #entry, .probe { font-family: "DejaVu Sans" !important; }\n</style>')});
    for (const line of ['2(5x/3-6)=3-(5-4x)', '3x/4+2=x/6', 'WWiiW=x']) {
      await typeLine(page, line);
    }
  });
  after(async () => {
    if (browser) await close(browser);
  });

  test('each character but the blanks has a box of its own on the grid', async () => {
    const runs = await page.$$eval('#screen .row > span', (spans) =>
      spans.filter((span) => /^(?! +$)../.test(span.textContent)).length);
    assert.equal(runs, 0);
    assert.deepEqual(await gridFaults(page), []);
    assertQuiet(page);
  });
});

describe('typing on the page', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  const lastRows = (page, count) => page.evaluate((n) =>
      [...document.querySelectorAll('#screen .row')].slice(-n).map((row) => row.textContent),
  count);
  const field = (page) => page.$eval('#line', (input) => input.value);

  test('Up and Down recall the lines sent in this session', async () => {
    const page = await openPage(browser);
    await typeLine(page, '2x=4');
    await typeLine(page, '3x=9');
    await page.keyboard.type('x=');
    await page.keyboard.press('ArrowUp');
    assert.equal(await field(page), '3x=9');
    await page.keyboard.press('ArrowUp');
    assert.equal(await field(page), '2x=4');
    await page.keyboard.press('ArrowUp');
    assert.equal(await field(page), '2x=4');
    await page.keyboard.press('ArrowDown');
    assert.equal(await field(page), '3x=9');
    await page.keyboard.press('ArrowDown');
    assert.equal(await field(page), 'x=');
    assertQuiet(page);
    await page.close();
  });

  test('the Enter that ends a composition sends nothing; full-width ASCII is folded',
      async () => {
        const page = await openPage(browser);
        const before = await promptCount(page);
        await page.$eval('#line', (input) => {
          window.ichijiEnters = [];
          input.addEventListener('keydown', (event) => window.ichijiEnters.push(event.isComposing));
        });
        const cdp = await page.createCDPSession();
        await cdp.send('Input.imeSetComposition',
            {text: '２ｘ＝４', selectionStart: 4, selectionEnd: 4});
        await page.keyboard.press('Enter');
        await cdp.send('Input.insertText', {text: '２ｘ＝４'});
        // As Safari reports the Enter that ends a composition: after compositionend, with
        // the key code 229.
        await page.$eval('#line', (input) => input.dispatchEvent(new KeyboardEvent('keydown',
            {key: 'Enter', keyCode: 229, bubbles: true, cancelable: true})));
        assert.deepEqual(await page.evaluate(() => window.ichijiEnters), [true, false]);
        assert.equal(await promptCount(page), before, 'nothing sent during the composition');
        assert.equal(await field(page), '２ｘ＝４');
        await page.keyboard.press('Enter');
        await page.waitForFunction((n) =>
          performance.getEntriesByName('ichiji-prompt').length > n, {}, before);
        const rows = await page.evaluate(() =>
          [...document.querySelectorAll('#screen .row')].map((row) => row.textContent));
        assert.ok(rows.includes('一次方程式を入力しなさい? 2x=4'), rows.join('\n'));
        assert.ok(rows.includes('一 次 方 程 式                2x = 4'));
        await typeLine(page, '３ｘ　＋　１＝７');
        assert.ok((await lastRows(page, 200)).includes('一次方程式を入力しなさい? 3x + 1=7'));
        assertQuiet(page);
        await page.close();
      });

  test('a paste of several lines answers each, blank lines skipped', async () => {
    const page = await openPage(browser);
    const before = await promptCount(page);
    await page.$eval('#line', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '2x=4\n\n   \r\n3x=9\r\nx=1\n');
      input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true,
        cancelable: true}));
    });
    await page.waitForFunction((n) =>
      performance.getEntriesByName('ichiji-prompt').length >= n + 1, {}, before);
    const prompts = (await lastRows(page, 1000))
        .filter((row) => row.startsWith('一次方程式を入力しなさい? '));
    assert.deepEqual(prompts, ['一次方程式を入力しなさい? 2x=4', '一次方程式を入力しなさい? 3x=9',
      '一次方程式を入力しなさい? x=1', '一次方程式を入力しなさい? ']);
    assertQuiet(page);
    await page.close();
  });

  test('an empty line asks once, then ends the session; Enter begins a new one below it',
      async () => {
    const page = await openPage(browser);
    await typeLine(page, '2x=4');
    const before = await page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent));
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#ask', (ask) => ask.hidden), false, 'asked first');
    assert.equal(await page.$eval('#ask-text', (text) => text.textContent),
        'セッションを終わりますか？（もう一度 Enter キーでも終わります）');
    assert.deepEqual(await page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent)),
        before, 'nothing sent yet');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#screen > .notice');
    assert.equal(await page.$eval('#ask', (ask) => ask.hidden), true);
    // The notice stands in the rows' 80 columns.
    const [notice, row] = await page.$$eval('#screen > .notice, #screen .row.typed',
        (list) => [list.at(-1), list[0]].map((e) => {
          const box = e.getBoundingClientRect();
          return {left: box.left, right: box.right};
        }));
    assert.ok(Math.abs(notice.left - row.left) < 1 && notice.right <= row.right + 1,
        `${JSON.stringify(notice)} against ${JSON.stringify(row)}`);
    const ended = await page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent));
    // The prompt row is the same, but for the blank after "?" that a finished row leaves out.
    assert.deepEqual(ended.slice(0, before.length - 1), before.slice(0, -1));
    assert.equal(ended[before.length - 1], '一次方程式を入力しなさい?');
    await typeLine(page, '');
    const again = await page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent));
    assert.deepEqual(again.slice(0, ended.length), ended, 'nothing removed');
    assert.equal(again[ended.length], '+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+');
    assert.equal(again[again.length - 1], '一次方程式を入力しなさい? ');
    await page.keyboard.press('ArrowUp');
    assert.equal(await field(page), '', 'the new session has no lines to recall yet');
    assertQuiet(page);
    await page.close();
  });

  test('printed: black on white, red kept, no field, breaks only at gaps', async () => {
    const page = await openPage(browser);
    await typeLine(page, '2(5x/3-6)=3-(5-4x)');
    await page.emulateMediaType('print');
    const facts = await page.evaluate(() => {
      const rows = [...document.querySelectorAll('#screen .row')];
      const style = (element) => getComputedStyle(element);
      const red = document.querySelector('#screen .r');
      const normal = [...document.querySelectorAll('#screen .row > span')]
          .find((span) => !span.classList.contains('r'));
      const breaks = rows.map((row, i) => ({
        text: row.textContent,
        avoid: style(row).breakBefore === 'avoid',
        afterGap: i > 0 && (rows[i - 1].textContent.trim() === '' ||
                            /^-+$/.test(rows[i - 1].textContent)),
        gap: row.textContent.trim() === '' || /^-+$/.test(row.textContent),
      }));
      return {
        background: style(document.body).backgroundColor,
        normal: style(normal).color,
        red: style(red).color,
        entry: style(document.getElementById('entry')).display,
        breaks,
      };
    });
    assert.equal(facts.background, 'rgb(255, 255, 255)');
    assert.equal(facts.normal, 'rgb(0, 0, 0)');
    const [r, g, b] = facts.red.match(/\d+/g).map(Number);
    assert.ok(r > 150 && g < 110 && b < 110, facts.red);
    assert.equal(facts.entry, 'none');
    for (const [i, row] of facts.breaks.entries()) {
      if (i === 0) continue;
      assert.equal(row.avoid, !row.gap && !row.afterGap, `row ${i}: ${row.text}`);
    }
    const pdf = await page.pdf({format: 'A4'});
    assert.ok(pdf.length > 1000);
    assertQuiet(page);
    await page.close();
  });

  // The links on each page of a PDF as Chromium prints it, in the order of its pages.
  function linksByPage(pdf) {
    const text = Buffer.from(pdf).toString('latin1');
    const objects = new Map();
    for (const m of text.matchAll(/(\d+) 0 obj\b([\s\S]*?)\bendobj\b/g)) objects.set(m[1], m[2]);
    const refs = (list) => list.match(/\d+(?= 0 R)/g) ?? [];
    const pages = [];
    const walk = (id) => {
      const object = objects.get(id);
      if (/\/Type \/Pages\b/.test(object)) {
        for (const kid of refs(/\/Kids \[([^\]]*)\]/.exec(object)[1])) walk(kid);
      } else {
        const annots = /\/Annots \[([^\]]*)\]/.exec(object);
        pages.push(refs(annots ? annots[1] : '')
            .map((a) => /\/URI \(([^)]*)\)/.exec(objects.get(a))?.[1]).filter(Boolean));
      }
    };
    walk(/\/Root (\d+) 0 R/.exec(text) && /\/Pages (\d+) 0 R/.exec(text)[1]);
    return pages;
  }

  test('printed to PDF: no equation on two pages, no controls', async () => {
    const page = await openPage(browser);
    for (const line of ['2(5x/3-6)=3-(5-4x)', '3x/4+1/4-x/3+2/3=0', '-x/3=10/7', '2x=9',
      '(x+1)/2=(x-1)/3', '2(x-3)=5(x+1)-4', '0.5x+1.2=3.4', '2x=y', 'x/6+x/10=1',
      '3(2x-1)-2(x+4)=7', '-(x-2)/5=3x/10+1', '4x-3=2x+9', '2(5x/3-6)=3-(5-4x)',
      '3x/4+1/4-x/3+2/3=0']) {
      await typeLine(page, line);
    }
    // A link at the top left of each row of each equation (which the PDF keeps where it
    // is printed), and one in each control; links are not followed.
    await page.evaluate(() => {
      const style = document.createElement('style');
      style.textContent = '.row, #toolbar, #keys, #entry { position: relative; } ' +
          '.probe-link { position: absolute; left: 0; top: 0; width: 2px; height: 2px; }';
      document.head.append(style);
      const link = (parent, name) => {
        const a = document.createElement('a');
        a.className = 'probe-link';
        a.href = `https://print.invalid/${name}`;
        parent.prepend(a);
      };
      for (const [g, eq] of [...document.querySelectorAll('#screen .eq')].entries()) {
        for (const [r, row] of [...eq.querySelectorAll('.row')].entries()) link(row, `${g}/${r}`);
      }
      for (const id of ['toolbar', 'keys', 'entry']) link(document.getElementById(id), id);
    });
    const rows = await page.$$eval('#screen .eq', (groups) => groups.map((g) =>
      g.querySelectorAll('.row').length));
    const pdf = await page.pdf({format: 'A4'});
    if (process.env.ICHIJI_SHOTS) {
      fs.mkdirSync(process.env.ICHIJI_SHOTS, {recursive: true});
      fs.writeFileSync(path.join(process.env.ICHIJI_SHOTS, 'web-print.pdf'), pdf);
    }
    const pages = linksByPage(pdf);
    assert.ok(pages.length >= 4, `${pages.length} pages`);
    const seen = new Map();  // each row's page
    for (const [p, links] of pages.entries()) {
      for (const link of links) {
        const name = link.slice('https://print.invalid/'.length);
        assert.equal(seen.has(name), false, `${name} printed twice`);
        seen.set(name, p);
      }
    }
    for (const control of ['toolbar', 'keys', 'entry']) {
      assert.equal(seen.has(control), false, `${control} printed`);
    }
    for (const [g, count] of rows.entries()) {
      const on = new Set();
      for (let r = 0; r < count; ++r) {
        assert.ok(seen.has(`${g}/${r}`), `row ${r} of equation ${g} not printed`);
        on.add(seen.get(`${g}/${r}`));
      }
      assert.equal(on.size, 1, `equation ${g} on pages ${[...on]}`);
    }
    assertQuiet(page);
    await page.close();
  });

  test('served by a static web server, the page works the same', async () => {
    const server = await serveDirectory(path.dirname(pageUrl().slice('file://'.length)));
    try {
      const page = await openPage(browser, {at: server.url});
      await typeLine(page, '2x=4');
      assert.ok((await lastRows(page, 10)).includes('両辺をｘの係数 2 で割る       ｘ = 2'));
      assertQuiet(page);
      await page.close();
    } finally {
      await server.close();
    }
  });
});

describe('the switch 最小公倍数で分母をはらう', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  // The multiplier of each denominator heading on the screen, in order.
  const multipliers = async (page) => (await page.$$eval('#screen .row',
      (rows) => rows.map((row) => row.textContent)))
      .map((text) => /^両辺を (\S+) 倍して/.exec(text)?.[1]).filter(Boolean);
  const checked = (page) => page.$eval('#lcm', (button) => button.ariaPressed === 'true');
  // Clicks the switch; with a session of 解説 running, the next one starts below it.
  async function flip(page) {
    const before = await promptCount(page);
    await page.click('#lcm');
    await promptAfter(page, before);
  }
  const reload = async (page) => {
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
  };

  test('off, the common multiple; on, the least; the choice and each session kept',
      async () => {
        const page = await openPage(browser);
        assert.equal(await checked(page), false);
        await typeLine(page, 'x/4+x/6=1');
        assert.deepEqual(await multipliers(page), ['24']);
        await flip(page);
        assert.equal(await checked(page), true);
        await typeLine(page, 'x/4+x/6=1');
        await typeLine(page, 'x/1.2+x/3=1');
        assert.deepEqual(await multipliers(page), ['24', '12', '6']);
        const rows = await pageRows(page);

        await reload(page);
        assert.equal(await checked(page), true, 'remembered after a reload');
        assert.deepEqual(await pageRows(page), rows, 'each session with its own rule');
        await typeLine(page, 'x/6+x/10=1');
        assert.deepEqual(await multipliers(page), ['24', '12', '6', '30']);

        await flip(page);
        await typeLine(page, 'x/6+x/10=1');
        assert.deepEqual((await multipliers(page)).at(-1), '60');
        await reload(page);
        assert.equal(await checked(page), false, 'off remembered after a reload');
        assertQuiet(page);
        await page.close();
      });

  test('practice, whose hints always take the least, does not show it', async () => {
    const page = await openPage(browser);
    const shown = () => page.$eval('#lcm', (button) => !button.hidden &&
        button.getBoundingClientRect().width > 0);
    assert.equal(await shown(), true);
    const before = await promptCount(page);
    await page.click('#mode-practice');
    await promptAfter(page, before);
    assert.equal(await shown(), false);
    assertQuiet(page);
    await page.close();
  });
});

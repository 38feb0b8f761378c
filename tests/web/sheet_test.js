// The teacher's sheet in headless Chromium: printed to PDF, 20 problems of each level take
// at most two A4 pages and no worked solution is split across a page; the cells of the
// solutions stand on the sheet's grid whatever the fonts; and the page's sheet is the
// console host's, byte for byte. Usage: node --test sheet_test.js (ICHIJI and ICHIJI_PAGE
// from the environment; see tests/CMakeLists.txt).
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {launch, close, pageUrl} = require('./browser.js');

const kTimeout = 120000;

function terminalSheet(args) {
  return execFileSync(process.env.ICHIJI, ['--sheet', ...args], {encoding: 'utf8'});
}

// The objects of a PDF as Chromium writes it (no object streams): the pages in order and,
// for each page, the URIs of its link annotations.
function linksByPage(pdf) {
  const text = Buffer.from(pdf).toString('latin1');
  const objects = new Map();
  for (const m of text.matchAll(/(\d+) 0 obj\s*([\s\S]*?)endobj/g)) objects.set(m[1], m[2]);
  const kidsOf = (body) => [.../\/Kids\s*\[([^\]]*)\]/.exec(body)[1].matchAll(/(\d+) 0 R/g)]
      .map((m) => m[1]);
  // The page tree, its nodes of more than a few pages split into nodes of their own.
  const pagesIn = (id) => (/\/Type\s*\/Pages\b/.test(objects.get(id))
    ? kidsOf(objects.get(id)).flatMap(pagesIn) : [id]);
  const root = [...objects.keys()].find((id) => /\/Type\s*\/Pages\b/.test(objects.get(id)) &&
      !/\/Parent/.test(objects.get(id)));
  const kids = pagesIn(root);
  return kids.map((id) => {
    const annots = /\/Annots\s*\[([^\]]*)\]/.exec(objects.get(id));
    if (!annots) return new Set();
    return new Set([...annots[1].matchAll(/(\d+) 0 R/g)].map((m) =>
      (/\/URI\s*\(([^)]*)\)/.exec(objects.get(m[1])) || [])[1]).filter(Boolean));
  });
}

// Prints the sheet in `file` to PDF with marks on the last problem and on the first and
// last row of every solution; the page index of each mark.
async function printedPages(browser, file) {
  const page = await browser.newPage();
  await page.goto('file://' + file);
  await page.evaluate(() => {
    const mark = (box, name) => {
      const a = document.createElement('a');
      a.href = `https://mark.invalid/${name}`;
      box.replaceWith(a);
      a.append(box);
    };
    const problems = document.querySelectorAll('.problem .eq');
    mark(problems[problems.length - 1], 'problems-end');
    for (const [i, s] of [...document.querySelectorAll('.solution')].entries()) {
      const rows = s.querySelectorAll('.grid > div');
      mark(rows[0].querySelector('i:not(.b)'), `${i}/top`);
      mark(rows[rows.length - 1].querySelector('i:not(.b)'), `${i}/end`);
    }
  });
  const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
  await page.close();
  const where = new Map();
  for (const [index, links] of linksByPage(pdf).entries()) {
    for (const uri of links) {
      const name = uri.replace('https://mark.invalid/', '');
      if (!where.has(name)) where.set(name, index);
    }
  }
  return where;
}

describe('the printed sheet', {timeout: 10 * kTimeout}, () => {
  let browser;
  let dir;
  before(async () => {
    browser = await launch();
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ichiji-sheet-'));
  });
  after(async () => {
    await close(browser);
    fs.rmSync(dir, {recursive: true, force: true});
  });

  for (let level = 1; level <= 6; ++level) {
    test(`20 problems of level ${level} on two pages, no solution split`, async () => {
      const file = path.join(dir, `level${level}.html`);
      fs.writeFileSync(file, terminalSheet(['--level', String(level), '--seed', String(level)]));
      const where = await printedPages(browser, file);
      assert.ok(where.get('problems-end') <= 1, `problems end on page ${where.get('problems-end') + 1}`);
      for (let i = 0; i < 20; ++i) {
        assert.equal(where.get(`${i}/top`), where.get(`${i}/end`), `solution ${i + 1} is split`);
        assert.ok(where.get(`${i}/top`) > where.get('problems-end'));
      }
    });
  }
});

// Every box of the solutions' grid stands at its column: the sum of the cells before it.
function offGrid(page) {
  return page.evaluate(() => {
    const bad = [];
    for (const row of document.querySelectorAll('.grid > div')) {
      const cell = parseFloat(getComputedStyle(row.parentElement).getPropertyValue('--cell')) *
          96 / 25.4;
      const left = row.getBoundingClientRect().left;
      let column = 0;
      for (const box of row.children) {
        const x = box.getBoundingClientRect().left - left;
        if (Math.abs(x - column * cell) > 0.5) bad.push(`${box.textContent} at ${x}, not ${column * cell}`);
        column += box.classList.contains('b') ? Number(box.style.getPropertyValue('--n'))
            : box.classList.contains('w') ? 2 : 1;
      }
    }
    return bad.slice(0, 5);
  });
}

describe('the sheet without a CJK monospace font', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch({withoutCjkMono: true});
  });
  after(() => close(browser));

  test('every cell of the solutions stands on the grid', async () => {
    const page = await browser.newPage();
    await page.setContent(terminalSheet(['--level', '6', '--seed', '3']));
    await page.emulateMediaType('print');
    assert.deepEqual(await offGrid(page), []);
  });
});

describe('the page\'s sheet', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => close(browser));

  // The sheet the page makes, from its link or its control.
  async function pageSheet(page) {
    await page.waitForFunction(() => {
      const frame = document.getElementById('sheet-frame');
      return frame && frame.srcdoc !== '';
    }, {timeout: kTimeout});
    return page.evaluate(() => document.getElementById('sheet-frame').srcdoc);
  }

  test('the link reproduces the terminal\'s sheet byte for byte', async () => {
    for (const [hash, args] of [
      ['level3&count=20&seed=7', ['--level', '3', '--count', '20', '--seed', '7']],
      ['level5&count=7&seed=2147483647&answers',
        ['--level', '5', '--count', '7', '--seed', '2147483647', '--answers-only']],
    ]) {
      const page = await browser.newPage();
      await page.goto(pageUrl() + '#sheet=' + hash);
      assert.equal(await pageSheet(page), terminalSheet(args), hash);
      await page.close();
    }
  });

  test('the control makes the sheet of its choices', async () => {
    const page = await browser.newPage();
    await page.goto(pageUrl());
    await page.click('#sheet-open');
    await page.select('#sheet-maker select[name=level]', '4');
    await page.$eval('#sheet-maker input[name=count]', (e) => { e.value = '12'; });
    await page.$eval('#sheet-maker input[name=seed]', (e) => { e.value = '99'; });
    await page.click('#sheet-maker button[type=submit]');
    assert.equal(await pageSheet(page),
        terminalSheet(['--level', '4', '--count', '12', '--seed', '99']));
    await page.close();
  });
});

// The teacher's sheet in headless Chromium: printed to PDF, 20 problems of each level take
// at most two A4 pages, the key and the solutions of --print all each start on a new page
// and no worked solution is split across a page; every change a step
// marks is underlined in the print's greys, below the glyphs; the cells of the solutions
// stand on the sheet's grid whatever the fonts; and the page's sheet is the console host's,
// byte for byte. Usage: node --test sheet_test.js (ICHIJI and ICHIJI_PAGE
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

// Prints the sheet in `file` to PDF with marks on the last problem, on the key's first and
// last entry and on the first and last row of every solution; the page index of each mark,
// and the number of pages as `pages`.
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
    if (problems.length > 0) mark(problems[problems.length - 1], 'problems-end');
    const keys = document.querySelectorAll('.key .eq');
    if (keys.length > 0) {
      mark(keys[0], 'key-top');
      mark(keys[keys.length - 1], 'key-end');
    }
    for (const [i, s] of [...document.querySelectorAll('.solution')].entries()) {
      const rows = s.querySelectorAll('.grid > div');
      mark(rows[0].querySelector('i:not(.b)'), `${i}/top`);
      mark(rows[rows.length - 1].querySelector('i:not(.b)'), `${i}/end`);
    }
  });
  const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
  await page.close();
  const where = new Map();
  const pages = linksByPage(pdf);
  where.set('pages', pages.length);
  for (const [index, links] of pages.entries()) {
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
    test(`20 problems of level ${level} on two pages, each part from a new page, no solution split`,
        async () => {
          const args = ['--level', String(level), '--seed', String(level)];
          const students = path.join(dir, `level${level}.html`);
          fs.writeFileSync(students, terminalSheet(args));
          assert.equal((await printedPages(browser, students)).get('pages'), 2);
          const file = path.join(dir, `level${level}-all.html`);
          fs.writeFileSync(file, terminalSheet([...args, '--print', 'all']));
          const where = await printedPages(browser, file);
          assert.equal(where.get('problems-end'), 1);
          assert.equal(where.get('key-top'), 2, 'the key does not start on page 3');
          for (let i = 0; i < 20; ++i) {
            assert.equal(where.get(`${i}/top`), where.get(`${i}/end`), `solution ${i + 1} is split`);
            assert.ok(where.get(`${i}/top`) > where.get('key-end'));
          }
          assert.equal(where.get('0/top'), where.get('key-end') + 1,
              'the solutions do not start on the page after the key');
        });
  }
});

// The pages of `pdf` in greys at `dpi` (pdftoppm -gray), each {width, height, grey}.
function greyPages(pdf, dir, name, dpi) {
  const file = path.join(dir, `${name}.pdf`);
  fs.writeFileSync(file, pdf);
  execFileSync('pdftoppm', ['-gray', '-r', String(dpi), file, path.join(dir, name)]);
  const pages = fs.readdirSync(dir).filter((f) => f.startsWith(`${name}-`) && f.endsWith('.pgm'))
      .sort((a, b) => parseInt(a.slice(name.length + 1)) - parseInt(b.slice(name.length + 1)));
  return pages.map((f) => {
    const data = fs.readFileSync(path.join(dir, f));
    // P5, width, height, 255, each one whitespace apart, then a byte a pixel.
    const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(data.toString('latin1', 0, 40));
    return {width: +header[1], height: +header[2], grey: data.subarray(header[0].length)};
  });
}

// The connected areas (8-neighbours) where two renders of a page differ: each its box and
// its darkest grey in `a`.
function differences(a, b) {
  const seen = new Uint8Array(a.width * a.height);
  const areas = [];
  const differs = (i) => Math.abs(a.grey[i] - b.grey[i]) > 40;
  for (let start = 0; start < seen.length; ++start) {
    if (seen[start] || !differs(start)) continue;
    const area = {left: Infinity, right: -1, top: Infinity, bottom: -1, darkest: 255};
    const stack = [start];
    seen[start] = 1;
    while (stack.length > 0) {
      const i = stack.pop();
      const x = i % a.width;
      const y = (i - x) / a.width;
      area.left = Math.min(area.left, x);
      area.right = Math.max(area.right, x);
      area.top = Math.min(area.top, y);
      area.bottom = Math.max(area.bottom, y);
      area.darkest = Math.min(area.darkest, a.grey[i]);
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx;
          const ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
          const j = ny * a.width + nx;
          if (!seen[j] && differs(j)) {
            seen[j] = 1;
            stack.push(j);
          }
        }
      }
    }
    areas.push(area);
  }
  return areas;
}

describe('the marks of a step\'s changes in print', {timeout: 10 * kTimeout}, () => {
  let browser;
  let dir;
  before(async () => {
    browser = await launch();
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ichiji-marks-'));
  });
  after(async () => {
    await close(browser);
    fs.rmSync(dir, {recursive: true, force: true});
  });

  // Printed as it is and with its underlines taken away, the sheet differs by one line for
  // each run of underlined boxes, 0.3 mm high and dark in greys, with no glyph's ink in its
  // rows or the one above (so below every glyph's descent).
  test('every underline is found in the print\'s greys, below the glyphs', async () => {
    const page = await browser.newPage();
    await page.setContent(
        terminalSheet(['--level', '4', '--seed', '4', '--count', '6', '--print', 'solutions']));
    const runs = await page.evaluate(() => {
      let count = 0;
      for (const row of document.querySelectorAll('.grid > div')) {
        let inRun = false;
        for (const box of row.children) {
          const underlined = box.classList.contains('u');
          if (underlined && !inRun) ++count;
          inRun = underlined;
        }
      }
      return count;
    });
    assert.ok(runs > 20, `only ${runs} underlined runs`);
    const dpi = 200;
    const marked = greyPages(await page.pdf({preferCSSPageSize: true, printBackground: true}),
        dir, 'marked', dpi);
    await page.addStyleTag({content: '.grid i.u { background: none !important; }'});
    const bare = greyPages(await page.pdf({preferCSSPageSize: true, printBackground: true}),
        dir, 'bare', dpi);
    await page.close();
    assert.equal(marked.length, bare.length);
    const px = dpi / 25.4;  // pixels a millimetre
    let found = 0;
    for (let p = 0; p < marked.length; ++p) {
      for (const area of differences(marked[p], bare[p])) {
        ++found;
        const where = `page ${p + 1} at ${area.left},${area.top}`;
        const height = area.bottom - area.top + 1;
        // 0.3 mm, and a pixel at each edge where the line falls between pixels.
        assert.ok(height >= 0.2 * px && height <= 0.3 * px + 2, `${where}: ${height} px high`);
        assert.ok(area.right - area.left + 1 >= 2 * px, `${where}: shorter than a cell`);
        assert.ok(area.darkest <= 120, `${where}: grey ${area.darkest}, too light for a copier`);
        const {width, grey} = bare[p];
        for (let y = area.top - 1; y <= area.bottom; ++y) {
          for (let x = area.left; x <= area.right; ++x) {
            assert.ok(grey[y * width + x] >= 200, `${where}: ink of a glyph at ${x},${y}`);
          }
        }
      }
    }
    assert.equal(found, runs, 'not one line in the print for each underlined run');
  });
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
    await page.setContent(terminalSheet(['--level', '6', '--seed', '3', '--print', 'solutions']));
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
      ['level4&count=6&seed=11&solutions',
        ['--level', '4', '--count', '6', '--seed', '11', '--print', 'solutions']],
      ['level2&count=5&seed=3&all', ['--level', '2', '--count', '5', '--seed', '3', '--print', 'all']],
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
    // Each print the panel offers, as the terminal makes it.
    for (const [print, args] of [['all', ['--print', 'all']], ['answers', ['--print', 'key']]]) {
      const again = await browser.newPage();
      await again.goto(pageUrl());
      await again.click('#sheet-open');
      await again.$eval('#sheet-maker input[name=seed]', (e) => { e.value = '5'; });
      await again.select('#sheet-maker select[name=print]', print);
      await again.click('#sheet-maker button[type=submit]');
      assert.equal(await pageSheet(again), terminalSheet(['--seed', '5', ...args]), print);
      await again.close();
    }
  });
});

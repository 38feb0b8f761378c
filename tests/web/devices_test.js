// The page where students and teachers use it, in headless Chromium at the sizes of their
// devices: the text fitted and kept through a zoom, touch controls, sessions kept over a
// reload, fractions and changes drawn as a page draws them, what a screen reader reads,
// offline use once installed, links to an equation and the presentation of a solution.
// Usage: node --test devices_test.js (ICHIJI_PAGE and ICHIJI_SHOTS from the environment;
// screenshots of each size are written into ICHIJI_SHOTS when it is set).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {launch, close, pageUrl} = require('./browser.js');
const {kTimeout, promptCount, promptAfter, typeLine, openPage, assertQuiet, serveDirectory,
  rowTexts} = require('./driver.js');

const kRoad = '2(5x/3-6)=3-(5-4x)';
const kSizes = [
  {name: 'phone', viewport: {width: 390, height: 844, deviceScaleFactor: 3}, touch: true},
  {name: 'tablet-portrait', viewport: {width: 768, height: 1024}, touch: true},
  {name: 'tablet-landscape', viewport: {width: 1024, height: 768}, touch: true},
  {name: 'laptop', viewport: {width: 1366, height: 768}},
  {name: 'projector', viewport: {width: 1920, height: 1080}},
];

// The screen's font size in CSS px, and how the rows, the screen area and the page scroll.
function layout(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const box = (element) => element.getBoundingClientRect();
    const inView = (element) => {
      const r = box(element);
      return r.top >= -0.5 && r.bottom <= innerHeight + 0.5 && r.left >= -0.5 &&
          r.right <= innerWidth + 0.5;
    };
    const controls = [...document.querySelectorAll('button, input')]
        .filter((e) => e.getClientRects().length > 0 && !e.closest('[hidden]'));
    return {
      font: parseFloat(getComputedStyle(screen).fontSize),
      pageScrollsSideways: document.documentElement.scrollWidth >
          document.documentElement.clientWidth,
      pageScrolls: document.scrollingElement.scrollTop > 0 ||
          document.documentElement.scrollHeight > document.documentElement.clientHeight + 1,
      screenScrollsSideways: screen.scrollWidth > screen.clientWidth + 1,
      controlsInView: controls.every(inView),
      small: controls.map((e) => ({id: e.id || e.textContent, w: box(e).width, h: box(e).height}))
          .filter((c) => c.w < 44 - 0.01 || c.h < 44 - 0.01),
    };
  });
}

// The rows of the newest solution, from its typed line to its closing rule: whether each
// is inside the screen area's visible box.
function lastSolutionInView(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const groups = [...document.querySelectorAll('#screen .eq')];
    const rows = [...groups[groups.length - 1].querySelectorAll('.row')];
    const last = rows.findLastIndex((row) => /^-+$/.test(row.textContent));
    return rows.slice(0, last + 1).every((row) => {
      const r = row.getBoundingClientRect();
      return r.top >= screen.top - 0.5 && r.bottom <= screen.bottom + 0.5 &&
          r.right <= screen.right + 0.5;
    });
  });
}

// After a change of the viewport: the resize handled, a frame drawn.
const settle = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));
// Forced colours (as Windows' contrast themes), which Chromium emulates while the session
// that asked for them is open; call the result to end them.
async function forceColours(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setEmulatedMedia', {features: [{name: 'forced-colors', value: 'active'}]});
  return () => cdp.detach();
}
const fieldValue = (page) => page.$eval('#line', (input) => input.value);
const focused = (page) => page.evaluate(() => document.activeElement?.id);

describe('at the sizes of phones, tablets, laptops and projectors', {timeout: 10 * kTimeout},
    () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  for (const size of kSizes) {
    test(`${size.name}: text of 14 px or more, the controls in view, no page scroll`,
        async () => {
      const page = await openPage(browser, size);
      await typeLine(page, kRoad);
      const facts = await layout(page);
      const {width, height} = size.viewport;
      assert.ok(facts.font >= 14, `font ${facts.font}px`);
      assert.equal(facts.pageScrollsSideways, false, 'the page scrolls sideways');
      assert.equal(facts.pageScrolls, false, 'the page scrolls');
      assert.equal(facts.controlsInView, true, 'a control out of view');
      assert.deepEqual(facts.small, [], 'controls under 44 by 44 px');
      // 80 columns fit where 80 columns of 14 px fit; below that the screen scrolls sideways.
      assert.equal(facts.screenScrollsSideways, width < 600,
          `${width}: sideways ${JSON.stringify(facts)}`);
      if (width > height) {
        assert.equal(await lastSolutionInView(page), true, 'the whole solution in view');
      }
      if (process.env.ICHIJI_SHOTS) {
        fs.mkdirSync(process.env.ICHIJI_SHOTS, {recursive: true});
        await page.screenshot({path: path.join(process.env.ICHIJI_SHOTS,
            `web-${size.name}.png`)});
      }
      assertQuiet(page);
      await page.close();
    });
  }

  test('a zoom keeps the text\'s CSS size; a new window size fits it again; A+ is kept',
      async () => {
    const page = await openPage(browser, {viewport: {width: 1366, height: 768}});
    const fitted = (await layout(page)).font;
    // 200%: half the CSS pixels, each two device pixels.
    await page.setViewport({width: 683, height: 384, deviceScaleFactor: 2});
    await page.waitForFunction(() => innerWidth === 683);
    await settle(page);
    assert.equal((await layout(page)).font, fitted, 'zoomed');
    assert.equal((await layout(page)).pageScrollsSideways, false);
    await page.setViewport({width: 1366, height: 768});
    await page.waitForFunction(() => innerWidth === 1366);
    await settle(page);
    assert.equal((await layout(page)).font, fitted, 'zoomed back');
    // A new size in device pixels.
    await page.setViewport({width: 1920, height: 1200});
    await page.waitForFunction(() => innerWidth === 1920);
    await settle(page);
    const rotated = (await layout(page)).font;
    assert.ok(Math.abs(rotated - fitted) > 0.5, `${rotated} after ${fitted}`);
    await page.click('#larger');
    const larger = (await layout(page)).font;
    assert.ok(larger > rotated * 1.1, `A+: ${larger} after ${rotated}`);
    await page.click('#smaller');
    await page.click('#smaller');
    assert.ok((await layout(page)).font < rotated, 'A−');
    await page.click('#larger');
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    assert.ok(Math.abs((await layout(page)).font - rotated) < 0.1, 'the size is kept');
    assertQuiet(page);
    await page.close();
  });

  // The newest row (the prompt) inside the screen area's visible box.
  const newestInView = (page) => page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const row = document.querySelector('#screen .row.prompt').getBoundingClientRect();
    return row.top >= screen.top - 0.5 && row.bottom <= screen.bottom + 0.5;
  });
  test('after a zoom or a new height the newest row is in view; a keyboard keeps the size',
      async () => {
    const tablet = {viewport: {width: 768, height: 1024}, touch: true};
    for (const [name, size, after] of [
      ['zoomed to 200 %', {viewport: {width: 1366, height: 768}}, {width: 683, height: 384,
        deviceScaleFactor: 2}],
      ['a lower window', {viewport: {width: 1366, height: 768}}, {width: 1366, height: 500}],
      // Its height alone changed on a touch screen: an on-screen keyboard.
      ['a keyboard on a tablet', tablet, {width: 768, height: 600, hasTouch: true,
        isMobile: true}],
    ]) {
      const page = await openPage(browser, size);
      for (const line of [kRoad, '3x/4+1/4-x/3+2/3=0', kRoad]) await typeLine(page, line);
      assert.equal(await newestInView(page), true, `${name}: before`);
      const font = (await layout(page)).font;
      await page.setViewport(after);
      await page.waitForFunction((h) => innerHeight === h, {}, after.height);
      await settle(page);
      assert.equal(await newestInView(page), true, name);
      if (size === tablet) assert.equal((await layout(page)).font, font, `${name}: text size`);
      assertQuiet(page);
      await page.close();
    }
  });

  test('the system\'s text size scales the fitted text', async () => {
    const page = await openPage(browser, {viewport: {width: 1366, height: 768}});
    const fitted = (await layout(page)).font;
    await page.close();
    const larger = await openPage(browser, {viewport: {width: 1366, height: 768},
      html: (text) => text.replace('<style>', '<style>html { font-size: 20px; }')});
    // As large as the text size makes it, but for the room the larger controls take.
    const ratio = (await layout(larger)).font / fitted;
    assert.ok(ratio > 1.15 && ratio < 1.26, `${ratio}`);
    await larger.close();
  });
});

describe('touch and focus', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
    page = await openPage(browser, kSizes[0]);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  test('the keys above the field type ASCII; the send button sends', async () => {
    await page.keyboard.type('2');
    for (const key of ['x', '-', '=', '(', '.', ')', '/', '+']) {
      await page.tap(`#keys button[data-key="${key}"]`);
    }
    assert.equal(await fieldValue(page), '2x-=(.)/+');
    assert.equal(await focused(page), 'line', 'the keys leave the focus in the field');
    await page.$eval('#line', (input) => { input.value = ''; });
    await page.keyboard.type('2x');
    await page.tap('#keys button[data-key="="]');
    await page.keyboard.type('4');
    const before = await promptCount(page);
    await page.tap('#send');
    await promptAfter(page, before);
    assert.ok((await rowTexts(page)).includes('両辺をｘの係数 2 で割る       ｘ = 2'));
    assertQuiet(page);
  });

  test('the history buttons bring back the lines sent', async () => {
    await typeLine(page, '3x=9');
    await page.keyboard.type('x=');
    await page.tap('#prev');
    assert.equal(await fieldValue(page), '3x=9');
    await page.tap('#prev');
    assert.equal(await fieldValue(page), '2x=4');
    await page.tap('#next');
    await page.tap('#next');
    assert.equal(await fieldValue(page), 'x=');
    await page.$eval('#line', (input) => { input.value = ''; });
  });

  test('after a tap on the screen the focus is in the field; keys typed anywhere go there',
      async () => {
    await page.tap('#screen');
    assert.equal(await focused(page), 'line');
    await page.focus('#present');
    await page.keyboard.type('5x');
    assert.equal(await focused(page), 'line');
    assert.equal(await fieldValue(page), '5x');
    await page.$eval('#line', (input) => { input.value = ''; });
  });

  test('a tap on an equation\'s echo puts that equation in the field', async () => {
    await page.evaluate(() => document.querySelector('#screen .eq .echo').scrollIntoView());
    await page.tap('#screen .eq .echo');
    assert.equal(await fieldValue(page), '2x=4');
    assert.equal(await focused(page), 'line');
    assertQuiet(page);
  });
});

describe('sessions kept, links to an equation', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  const reload = async (page) => {
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
  };

  test('a reload shows the same screen; the new-session button starts afresh', async () => {
    const page = await openPage(browser);
    await typeLine(page, '2x=4');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');  // asked, then ended
    await page.waitForSelector('#screen > .notice');
    await typeLine(page, '');
    await typeLine(page, kRoad);
    await typeLine(page, '3x=9');
    const screen = await rowTexts(page);
    await reload(page);
    assert.deepEqual(await rowTexts(page), screen);
    await page.keyboard.press('ArrowUp');
    assert.equal(await fieldValue(page), '3x=9', 'the session\'s lines to recall');
    await page.$eval('#line', (input) => { input.value = ''; });
    const fresh = (await rowTexts(page)).indexOf('一次方程式を入力しなさい? 2x=4');
    await page.click('#restart');
    await page.click('#ask-yes');
    await page.waitForFunction(() =>
      document.querySelectorAll('#screen .row.typed').length === 0 &&
      document.querySelector('#screen .row.prompt'));
    assert.deepEqual(await rowTexts(page), screen.slice(0, fresh).concat(
        ['一次方程式を入力しなさい? ']), 'the banner and a prompt');
    await reload(page);
    assert.deepEqual((await rowTexts(page)).length, fresh + 1);
    assertQuiet(page);
    await page.close();
  });

  test('#q= opens the page with the equation solved, after the kept session', async () => {
    const page = await openPage(browser, {at: pageUrl() + '#q=' + encodeURIComponent('2x-6=3')});
    const rows = await rowTexts(page);
    assert.ok(rows.includes('一 次 方 程 式                2x-6 = 3'), rows.join('\n'));
    assert.equal(rows[rows.length - 1], '一次方程式を入力しなさい? ');
    assert.equal(await page.evaluate(() => location.hash), '', 'solved once');
    await typeLine(page, '3x=9');
    await page.evaluate(() => { location.hash = '#q=' + encodeURIComponent('5x=10'); });
    await page.waitForFunction(() => location.hash === '' &&
        document.querySelectorAll('#screen .row.typed').length === 3);
    const typed = await page.$$eval('#screen .row.typed', (list) => list.map((r) => r.textContent));
    assert.deepEqual(typed.map((t) => t.slice(t.indexOf('?') + 2)), ['2x-6=3', '3x=9', '5x=10']);
    assertQuiet(page);
    await page.close();
  });

  // The link button, served and from a file: what the panel shows and says, what is copied
  // (the clipboard stood in for by a recorder).
  async function share(page) {
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'clipboard', {value: {writeText: async (text) => {
        window.copied = text;
      }}});
    });
    await page.click('#share');
    await page.waitForFunction(() => window.copied !== undefined);
    return page.evaluate(() => ({shown: document.getElementById('link-url').value,
      said: document.getElementById('link-state').textContent, copied: window.copied}));
  }
  test('the link button gives the link to the last equation; from a file, the equation',
      async () => {
    const server = await serveDirectory(path.dirname(pageUrl().slice('file://'.length)));
    const page = await openPage(browser, {at: server.url});
    await typeLine(page, '2(x+1)=3x/4');
    const link = server.url + '#q=2(x%2B1)%3D3x%2F4';
    assert.deepEqual(await share(page), {shown: link, said: 'リンクをコピーしました。', copied: link});
    const opened = await openPage(browser, {at: link});
    assert.ok((await rowTexts(opened)).includes('一次方程式を入力しなさい? 2(x+1)=3x/4'));
    await opened.close();
    await page.close();
    await server.close();

    const fromFile = await openPage(browser);
    await typeLine(fromFile, '2(x+1)=3x/4');
    assert.deepEqual(await share(fromFile), {shown: '2(x+1)=3x/4', copied: '2(x+1)=3x/4',
      said: 'このページはファイルから開いているので、リンクはほかの端末では開けません。' +
          '式をコピーしました。'});
    assertQuiet(fromFile);
    await fromFile.close();
  });

  // A kept session whose last line was typed `minutes` ago, and the page opened again.
  async function keptFor(minutes, opening) {
    const page = await openPage(browser, kSizes[0]);
    await typeLine(page, '2x=4');
    await page.evaluate((ms) => localStorage.setItem('ichiji-last-line', String(ms)),
        Date.now() - minutes * 60 * 1000);
    const kept = await rowTexts(page);
    await opening(page);
    return {page, kept};
  }
  const asked = (page) => page.$eval('#ask', (ask) => !ask.hidden);
  const opened = (page) => page.goto(pageUrl());

  test('opened after 10 minutes, a kept session is offered; 続きから shows it again',
      async () => {
    const {page, kept} = await keptFor(11, opened);
    await page.waitForSelector('#ask:not([hidden])');
    assert.deepEqual(await page.$$eval('#ask-text, #ask button', (e) => e.map((x) => x.textContent)),
        ['前回の続きから始めますか？', '続きから', 'はじめから']);
    assert.equal(await page.$eval('#ask-text', (e) => e.getAttribute('role')), 'alert');
    assert.equal(await focused(page), 'line', 'the focus stays in the field');
    // Typing, Enter and Esc leave the question to its buttons; the toolbar waits for it.
    await page.keyboard.type('3x=9');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await page.click('#mode-practice');
    assert.equal(await asked(page), true);
    if (process.env.ICHIJI_SHOTS) {
      fs.mkdirSync(process.env.ICHIJI_SHOTS, {recursive: true});
      await page.screenshot({path: path.join(process.env.ICHIJI_SHOTS, 'web-phone-kept.png')});
    }
    await page.click('#ask-yes');
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    assert.deepEqual(await rowTexts(page), kept);
    assert.equal(await fieldValue(page), '3x=9', 'what was typed waits in the field');
    await typeLine(page, '');  // the field's line, sent now
    assert.ok((await rowTexts(page)).includes('一次方程式を入力しなさい? 3x=9'));
    assertQuiet(page);
    await page.close();
  });

  test('はじめから starts a clean session and forgets the kept one', async () => {
    const {page, kept} = await keptFor(11, opened);
    await page.waitForSelector('#ask:not([hidden])');
    await page.click('#ask-no');
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    const clean = kept.slice(0, kept.indexOf('一次方程式を入力しなさい? 2x=4')).concat(
        ['一次方程式を入力しなさい? ']);
    assert.deepEqual(await rowTexts(page), clean);
    assert.equal(await asked(page), false);
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    assert.deepEqual(await rowTexts(page), clean, 'the kept session is gone');
    assertQuiet(page);
    await page.close();
  });

  // Not asked: reloaded after 10 minutes, or opened within them.
  for (const [name, minutes, opening] of [
    ['a reload after 10 minutes', 11, (page) => page.reload()],
    ['opened after 9 minutes', 9, opened],
  ]) {
    test(`${name}: the kept session at once, nothing asked`, async () => {
      const {page, kept} = await keptFor(minutes, opening);
      await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
      assert.equal(await asked(page), false);
      assert.deepEqual(await rowTexts(page), kept);
      await page.close();
    });
  }
});

describe('fractions, minus signs and changes', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
    page = await openPage(browser);
    for (const line of [kRoad, '3x/4+1/4-x/3+2/3=0', '-x/3=10/7']) await typeLine(page, line);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  // The kind of each "-" of the row with `text`: f for a fraction's bar, m for a minus.
  const dashes = (text) => page.evaluate((wanted) => {
    const row = [...document.querySelectorAll('#screen .row')]
        .find((r) => r.textContent.trimEnd() === wanted);
    return [...row.querySelectorAll('span')].filter((s) => s.textContent === '-')
        .map((s) => (s.classList.contains('f') ? 'f' : s.classList.contains('m') ? 'm' : '?'))
        .join('');
  }, text);

  test('a bar is a line across its cells, a minus a minus sign; the text stays "-"',
      async () => {
    assert.equal(await dashes('両辺を 12 倍して              12*-ｘ+12*-+12*(- -ｘ)+12*- = 12*0'),
        'ffmff');
    assert.equal(await dashes('　かっこをはずす              --ｘ-12 = 3-5+4ｘ'), 'ffmm');
    assert.equal(await dashes('両辺をｘの係数 5 で割る       ｘ = - --'), 'mff');
    assert.equal(await dashes('一 次 方 程 式                2(5x/3-6) = 3-(5-4x)'), 'mmm');
    assert.equal(await page.$$eval('#screen .row.gap .f, #screen .row.gap .m', (l) => l.length), 0,
        'a rule is dashes');
    const drawn = await page.evaluate(() => [...document.querySelectorAll('#screen .f, #screen .m')]
        .map((box) => {
          const line = getComputedStyle(box, '::after');
          return {fill: getComputedStyle(box).webkitTextFillColor, line: line.borderTopWidth,
            style: line.borderTopStyle, width: parseFloat(line.width)};
        }));
    assert.ok(drawn.length > 20);
    for (const box of drawn) {
      assert.equal(box.fill, 'rgba(0, 0, 0, 0)');
      assert.ok(parseFloat(box.line) >= 1 && box.style === 'solid', JSON.stringify(box));
    }
  });

  // Each text's colour against the background it stands on, as WCAG counts contrast.
  const contrasts = () => page.evaluate(() => {
    const rgb = (colour) => colour.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => {
      const c = [r, g, b].map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    };
    const background = (element) => {
      for (let e = element; e; e = e.parentElement) {
        const c = rgb(getComputedStyle(e).backgroundColor);
        if (c.length === 3 || c[3] > 0) return c.slice(0, 3);
      }
      return [255, 255, 255];
    };
    const texts = [...document.querySelectorAll('#screen .row > span, .row.notice, button, #line')]
        .filter((e) => e.textContent.trim() !== '' || e.id === 'line');
    return texts.map((e) => {
      const fg = luminance(rgb(getComputedStyle(e).color));
      const bg = luminance(background(e));
      return {text: e.textContent || e.id, ratio: (Math.max(fg, bg) + 0.05) / (Math.min(fg, bg) + 0.05)};
    }).filter((t) => t.ratio < 4.5);
  });

  test('every text has a contrast of 4.5:1 or more, in the dark and in the light theme',
      async () => {
    for (const scheme of ['dark', 'light']) {
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      assert.equal(await page.evaluate((s) => matchMedia(`(prefers-color-scheme: ${s})`).matches,
          scheme), true);
      assert.deepEqual(await contrasts(), [], scheme);
    }
    const backgrounds = [];
    for (const scheme of ['dark', 'light']) {
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      backgrounds.push(await page.evaluate(() => getComputedStyle(document.body).backgroundColor));
    }
    assert.notEqual(backgrounds[0], backgrounds[1]);
    await page.emulateMediaFeatures([]);
  });

  // The screen area as drawn: a screenshot of it, decoded in the page (window.ichijiInk),
  // where each pixel is ink or background, and the boxes of its rows in view in the
  // screenshot's pixels.
  async function drawn(query) {
    const png = await (await page.$('#screen')).screenshot({encoding: 'base64'});
    return page.evaluate(async (data, body) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const screen = document.getElementById('screen');
      const origin = screen.getBoundingClientRect();
      const scale = bitmap.width / origin.width;
      const colour = (x, y) => [0, 1, 2].map((c) => pixels[(y * bitmap.width + x) * 4 + c]);
      const background = colour(1, 1);  // the screen's padding
      const ink = (x, y) => colour(x, y).reduce((sum, v, c) => sum + Math.abs(v - background[c]),
          0) > 150;
      // A box's place in the screenshot, in its pixels (none for a box out of view).
      const place = (element) => {
        const r = element.getBoundingClientRect();
        const box = {left: Math.round((r.left - origin.left) * scale),
          right: Math.round((r.right - origin.left) * scale),
          top: Math.round((r.top - origin.top) * scale),
          bottom: Math.round((r.bottom - origin.top) * scale)};
        return box.top >= 0 && box.bottom + (box.bottom - box.top) / 4 < bitmap.height ? box : null;
      };
      const cell = document.querySelector('#screen .row').getBoundingClientRect().width / 80 * scale;
      return new Function('ink', 'place', 'cell', 'screen', body)(ink, place, cell, screen);
    }, png, `return (${query})();`);
  }

  // Each changed box in view but a bar's, and each plain box of terms: whether a line
  // runs under it (a row of pixels below its glyphs' baseline that is ink from end to
  // end, but for a tenth of a cell at either end).
  const underlines = () => drawn(() => {
    const lineUnder = (box) => {
      const height = box.bottom - box.top;
      const from = Math.ceil(box.left + cell / 10);
      const to = Math.floor(box.right - cell / 10);
      for (let y = Math.round(box.top + 0.87 * height); y <= box.bottom + height / 10; ++y) {
        let inked = 0;
        for (let x = from; x < to; ++x) inked += ink(x, y) ? 1 : 0;
        if (inked >= 0.9 * (to - from)) return true;
      }
      return false;
    };
    const boxes = [...screen.querySelectorAll('.row > span')]
        .filter((s) => s.textContent.trim() !== '' && !s.classList.contains('f'))
        .map((s) => ({s, box: place(s)})).filter(({box}) => box);
    const changed = boxes.filter(({s}) => s.classList.contains('r'));
    const terms = boxes.filter(({s}) => !s.classList.contains('r') &&
        /^[0-9ｘ=+*() .-]+$/.test(s.textContent));
    return {
      changed: changed.length,
      minus: changed.filter(({s}) => s.classList.contains('m')).length,
      bare: changed.filter(({box}) => !lineUnder(box)).map(({s}) => s.textContent),
      terms: terms.length,
      underlinedTerms: terms.filter(({box}) => lineUnder(box)).map(({s}) => s.textContent),
    };
  });

  test('every change is underlined, minus signs too, as drawn: each theme, 1x and 2x, print',
      async () => {
    const themes = [
      ['light', () => page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}])],
      ['dark', () => page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}])],
      ['forced colours', async () => {
        const unforce = await forceColours(page);
        assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches),
            true);
        return unforce;
      }],
      ['print', () => page.emulateMediaType('print')],
    ];
    for (const deviceScaleFactor of [1, 2]) {
      await page.setViewport({width: 1280, height: 900, deviceScaleFactor});
      await page.waitForFunction((r) => devicePixelRatio === r, {}, deviceScaleFactor);
      await settle(page);
      for (const [name, apply] of themes) {
        const undo = await apply();
        await settle(page);
        const where = `${name} at ${deviceScaleFactor}x`;
        const marks = await underlines();
        assert.ok(marks.changed >= 15 && marks.minus >= 4, `${where}: ${JSON.stringify(marks)}`);
        assert.deepEqual(marks.bare, [], `${where}: changes drawn without a line under them`);
        assert.ok(marks.terms >= 15, `${where}: ${marks.terms} plain terms`);
        assert.deepEqual(marks.underlinedTerms, [], `${where}: plain terms underlined`);
        if (typeof undo === 'function') await undo();
        await page.emulateMediaFeatures([]);
        await page.emulateMediaType(null);
      }
    }
    assertQuiet(page);
  });

  // Along the middle of each bar and minus of the row with `text` (a row of pixels at the
  // height of the first one's line), the runs of ink from the row's column `from` to `to`,
  // in cells: where each starts and how long it is.
  const runsAt = (text, from, to) => drawn(`() => {
    const row = [...screen.querySelectorAll('.row')]
        .findLast((r) => r.textContent.trimEnd() === ${JSON.stringify(text)});
    const origin = place(row);
    const line = place(row.querySelector('.f, .m'));
    let y = line.top;
    const inkAt = (yy) => { let n = 0; for (let x = line.left; x < line.right; ++x) n += ink(x, yy); return n; };
    for (let yy = line.top; yy < line.bottom; ++yy) if (inkAt(yy) > inkAt(y)) y = yy;
    const runs = [];
    let start = -1;
    for (let x = Math.round(origin.left + ${from} * cell); x <= origin.left + ${to} * cell; ++x) {
      if (ink(x, y) && start < 0) start = x;
      if (!ink(x, y) && start >= 0) {
        runs.push({at: (start - origin.left) / cell, length: (x - start) / cell});
        start = -1;
      }
    }
    return runs;
  }`);

  test('a bar reaches past its digits; a one-digit bar is longer than a minus and apart from it',
      async () => {
    await page.setViewport({width: 1280, height: 900});
    await settle(page);
    const cases = [
      // x = 9/2: the bar over one digit, a third of a cell past each side.
      {line: '2x=9', row: '両辺をｘの係数 2 で割る       ｘ = -', from: 34, to: 37,
        runs: [[35 - 1 / 3, 1 + 2 / 3]]},
      // x = -30/7: a minus, then the bar a third of a cell or more apart from it.
      {line: '-x/3=10/7', row: '両辺をｘの係数-7 で割る       ｘ = - --', from: 34, to: 40,
        runs: [[35.08, 0.84], [37 - 1 / 3, 2 + 2 / 3]]},
      // 12*(1/4)+: a sixth into the cell of "*", short of the cell of "+" by a quarter
      // (the stroke of "+" starting about where a minus does).
      {line: '3x/4+1/4-x/3+2/3=0',
        row: '両辺を 12 倍して              12*-ｘ+12*-+12*(- -ｘ)+12*- = 12*0', from: 39.5,
        to: 41, runs: [[40 - 1 / 6, 1 + 1 / 6 - 0.25]]},
    ];
    for (const c of cases) {
      if (c.line) await typeLine(page, c.line);
      const runs = await runsAt(c.row, c.from, c.to);
      assert.equal(runs.length, c.runs.length, `${c.row}: ${JSON.stringify(runs)}`);
      for (const [i, [at, length]] of c.runs.entries()) {
        assert.ok(Math.abs(runs[i].at - at) < 0.15 && Math.abs(runs[i].length - length) < 0.2,
            `${c.row}: run ${i} ${JSON.stringify(runs[i])}, not at ${at} for ${length}`);
      }
      if (runs.length === 2) {
        assert.ok(runs[1].at - (runs[0].at + runs[0].length) >= 1 / 3 - 0.1, JSON.stringify(runs));
      }
    }
  });
});

describe('a screen reader', {timeout: 10 * kTimeout}, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
    page = await openPage(browser);
    await typeLine(page, kRoad);
  });
  after(async () => {
    if (browser) await close(browser);
  });

  // The texts of the accessibility tree's leaves, in reading order, and the alerts.
  async function readAloud() {
    const tree = await page.accessibility.snapshot({interestingOnly: false});
    const lines = [];
    const alerts = [];
    const walk = (node, inAlert) => {
      const alert = inAlert || node.role === 'alert';
      if (node.role === 'StaticText' && node.name) {
        lines.push(node.name);
        if (alert) alerts.push(node.name);
      }
      for (const child of node.children || []) walk(child, alert);
    };
    walk(tree, false);
    return {lines, alerts};
  }

  test('each row of terms is one line, a fraction read as "3分の10", changes said', async () => {
    const {lines} = await readAloud();
    const expected = [
      '分配法則で 変更、2 かける、ここまで、3分の5 エックス 変更、プラス 2 かける、ここまで、' +
          'かっこ マイナス 6 かっことじ イコール 3 変更、マイナス 1 かける、ここまで、5 変更、' +
          'マイナス 1 かける、ここまで、かっこ マイナス 4 エックス かっことじ',
      'かっこをはずす 変更、3分の10、ここまで、エックス 変更、マイナス 12、ここまで、' +
          'イコール 3 変更、マイナス 5 プラス 4、ここまで、エックス',
      '文字の項を左辺に、',
      '左辺、右辺をそれぞれ計算する 変更、マイナス 2 エックス イコール 30、ここまで',
      '両辺をエックスの係数マイナス 2 で割る 変更、エックス イコール マイナス 15、ここまで',
    ];
    for (const line of expected) assert.ok(lines.includes(line), `${line}\n${lines.join('\n')}`);
    const start = lines.indexOf(expected[0]);
    assert.equal(lines[start - 1], '一次方程式 2 かっこ 5 エックス わる 3 マイナス 6 かっことじ ' +
        'イコール 3 マイナス かっこ 5 マイナス 4 エックス かっことじ');
    // Nothing of the drawn rows: no bar, no lone numerator, no frame of the banner (but
    // what stands in it).
    assert.deepEqual(lines.filter((line) => /^-+$|^\d+$|[+-]{3}/.test(line.trim())), []);
    for (const line of ['一次方程式の解き方をマスターしよう！', '(r.Vanst)']) {
      assert.ok(lines.includes(line), `${line}\n${lines.slice(0, 4).join('\n')}`);
    }
  });

  test('a negative fraction is read with マイナス; an error line is an alert', async () => {
    await typeLine(page, '2x=y');
    const lines = await page.evaluate(async () => {
      const field = document.getElementById('line');
      field.value = '3x/4+1/4-x/3+2/3=0';
      const drawn = new Promise((r) => window.addEventListener('ichiji-prompt', r, {once: true}));
      field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
      await drawn;
      return [...document.querySelectorAll('.said p')].map((p) => p.textContent);
    });
    assert.ok(lines.includes('両辺をエックスの係数 5 で割る 変更、エックス イコール マイナス 5分の11、ここまで'),
        lines.slice(-3).join('\n'));
    assert.deepEqual((await readAloud()).alerts, ['error 文字「y」がある']);
    // Each error line, not only the one a prompt followed.
    await typeLine(page, '2x=');
    assert.deepEqual((await readAloud()).alerts, ['error 右辺がない']);
    // "?" draws a problem in practice only: the page names its own switch.
    await typeLine(page, '?');
    assert.deepEqual((await readAloud()).alerts, ['error ? は「練習」で使えます']);
  });
});

describe('installed and offline', {timeout: 10 * kTimeout}, () => {
  let browser;
  let server;
  const dir = () => path.dirname(pageUrl().slice('file://'.length));
  before(async () => {
    browser = await launch();
    server = await serveDirectory(dir());
  });
  after(async () => {
    if (server) await server.close();
    if (browser) await close(browser);
  });

  test('the manifest and its icons stand beside the page', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(dir(), 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.lang, 'ja');
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(dir(), icon.src));
      const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.equal(`${w}x${h}`, icon.sizes);
    }
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
    assert.match(fs.readFileSync(path.join(dir(), 'sw.js'), 'utf8'), /ichiji-[0-9a-f]{16}/);
  });

  test('from the disk there is no worker and no manifest', async () => {
    const page = await openPage(browser);
    assert.deepEqual(await page.evaluate(() => [
      document.querySelector('link[rel=manifest]'),
      navigator.serviceWorker ? navigator.serviceWorker.controller : null,
    ]), [null, null]);
    assertQuiet(page);
    await page.close();
  });

  test('served from localhost, a reload with the server stopped still works', async () => {
    const page = await openPage(browser, {at: server.url});
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready) &&
        navigator.serviceWorker.controller !== null);
    const manifest = await page.$eval('link[rel=manifest]', (link) => link.href);
    assert.equal(manifest, server.url + 'manifest.webmanifest');
    await typeLine(page, '2x=4');
    await server.close();
    server = null;
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
    await typeLine(page, '3x=9');
    const rows = await rowTexts(page);
    assert.ok(rows.includes('両辺をｘの係数 2 で割る       ｘ = 2'), 'the kept session');
    assert.ok(rows.includes('両辺をｘの係数 3 で割る       ｘ = 3'));
    assert.deepEqual(page.ichijiErrors, []);
    await page.close();
  });
});

describe('presentation of a solution', {timeout: 10 * kTimeout}, () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    if (browser) await close(browser);
  });

  for (const size of [kSizes[4], kSizes[2]]) {
    test(`${size.name}: one step at a time, at the largest size that fits`, async () => {
      const page = await openPage(browser, size);
      await typeLine(page, kRoad);
      const screenFont = (await layout(page)).font;
      await page.click('#present');
      const shown = () => page.evaluate(() => {
        const rows = [...document.querySelectorAll('#show-rows .row')];
        return {
          visible: rows.filter((r) => !r.classList.contains('later') && r.textContent.trim() !== '' &&
              !/^-+$/.test(r.textContent)).map((r) => r.textContent.trimEnd()),
          step: document.getElementById('show-step').textContent,
          font: parseFloat(getComputedStyle(document.getElementById('show-rows')).fontSize),
          fits: rows.every((r) => {
            const b = r.getBoundingClientRect();
            return b.top >= 0 && b.bottom <= innerHeight && b.left >= 0 && b.right <= innerWidth;
          }),
        };
      });
      const first = await shown();
      assert.deepEqual(first.visible, ['一 次 方 程 式                2(5x/3-6) = 3-(5-4x)']);
      assert.equal(first.step, '1 / 8');
      assert.equal(first.fits, true);
      assert.ok(first.font > screenFont * 1.2, `${first.font} against ${screenFont}`);
      await page.keyboard.press('ArrowRight');
      const second = await shown();
      assert.deepEqual(second.visible.slice(1), ['                                5',
        '分配法則で                    2*-ｘ+2*(-6) = 3-1*5-1*(-4ｘ)',
        '                                3']);
      await page.keyboard.press('Space');
      await page.mouse.click(10, 10);
      assert.equal((await shown()).step, '4 / 8');
      await page.keyboard.press('ArrowLeft');
      assert.equal((await shown()).step, '3 / 8');
      for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowRight');
      const transposed = await shown();
      assert.equal(transposed.step, '6 / 8');
      assert.deepEqual(transposed.visible.slice(-2), ['文字の項を左辺に、',
        '数字の項を右辺に移項する      10ｘ-12ｘ = 9-15+36']);
      await page.keyboard.press('Escape');
      assert.equal(await page.$eval('#show', (show) => show.hidden), true);
      assert.equal(await fieldValue(page), '', 'the keys went to the presentation');
      assert.equal(await focused(page), 'line');
      assertQuiet(page);
      await page.close();
    });
  }

  // A finger drawn across the overlay in a few moves, as a touch screen reports it, and
  // held still before it lifts (a flick would leave a fling running, and Chromium takes
  // the next tap for one that stops it).
  async function swipe(page, from, to) {
    await page.touchscreen.touchStart(from.x, from.y);
    for (const f of [0.25, 0.5, 0.75, 1]) {
      await page.touchscreen.touchMove(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y));
    }
    await new Promise((resolve) => setTimeout(resolve, 150));
    await page.touchscreen.touchMove(to.x, to.y);
    await page.touchscreen.touchEnd();
  }
  // Polls the page (every 50 ms, for 5 s at most) until `holds` is true in it.
  async function until(page, holds) {
    for (let i = 0; i < 100 && !(await page.evaluate(holds)); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.equal(await page.evaluate(holds), true, String(holds));
  }
  const kTablet = {name: 'tablet', viewport: {width: 820, height: 1180}, touch: true};
  for (const size of [kSizes[0], kTablet]) {
    test(`${size.name}: by touch, with buttons of 44 px at the bottom and swipes, full screen`,
        async () => {
      const page = await openPage(browser, size);
      await typeLine(page, kRoad);
      const {href, history} = await page.evaluate(() => ({href: location.href,
        history: history.length}));
      await page.tap('#present');
      const state = () => page.evaluate(() => {
        const rows = [...document.querySelectorAll('#show-rows .row')].map((r) => r.getBoundingClientRect());
        const show = getComputedStyle(document.getElementById('show'));
        return {
          step: document.getElementById('show-step').textContent,
          fullScreen: document.fullscreenElement !== null,
          open: !document.getElementById('show').hidden,
          buttons: [...document.querySelectorAll('#show button')].map((b) => {
            const r = b.getBoundingClientRect();
            return {name: b.textContent, w: r.width, h: r.height, top: r.top, bottom: r.bottom};
          }),
          rowsBottom: Math.max(...rows.map((r) => r.bottom)),
          keptFromBrowser: show.overscrollBehaviorX === 'none' && show.touchAction === 'pan-y',
          moved: scrollX !== 0 || document.scrollingElement.scrollLeft !== 0,
          hint: document.getElementById('show-hint').textContent,
        };
      });
      const opened = await state();
      assert.equal(opened.step, '1 / 8');
      assert.equal(opened.fullScreen, true, 'full screen on the tap that opened it');
      assert.equal(opened.keptFromBrowser, true);
      assert.deepEqual(opened.buttons.map((b) => b.name), ['前へ', '次へ', '終わる']);
      for (const b of opened.buttons) {
        assert.ok(b.w >= 44 && b.h >= 44, `${b.name}: ${b.w}x${b.h}`);
        assert.ok(b.top >= opened.rowsBottom && b.bottom <= size.viewport.height,
            `${b.name} below the rows, in view: ${JSON.stringify(b)} ${opened.rowsBottom}`);
      }
      assert.match(opened.hint, /次へ.*スワイプ.*前へ.*スワイプ.*終わる/);
      if (process.env.ICHIJI_SHOTS) {
        await page.tap('#show-next');
        await page.screenshot({path: path.join(process.env.ICHIJI_SHOTS,
            `web-present-${size.name}.png`)});
        await page.tap('#show-back');
      }
      const {width, height} = size.viewport;
      const middle = {x: width / 2, y: height / 3};
      const left = {x: width * 0.15, y: height / 3 + 10};
      const right = {x: width * 0.85, y: height / 3 - 10};
      // The finger moving left shows the next step, moving right the one before; one
      // moving up or down, or too little, none; a tap goes forward; the buttons as named.
      for (const [what, act, step] of [
        ['swipe left', () => swipe(page, right, left), '2 / 8'],
        ['swipe left', () => swipe(page, middle, left), '3 / 8'],
        ['swipe right', () => swipe(page, left, right), '2 / 8'],
        ['swipe up', () => swipe(page, {x: width / 2, y: height / 2}, {x: width / 2 - 30, y: 40}),
          '2 / 8'],
        ['a short move', () => swipe(page, middle, {x: middle.x - 15, y: middle.y}), '3 / 8'],
        ['tap', () => page.touchscreen.tap(middle.x, middle.y), '4 / 8'],
        ['前へ', () => page.tap('#show-back'), '3 / 8'],
        ['次へ', () => page.tap('#show-next'), '4 / 8'],
        ['swipe right from the first', async () => {
          for (let i = 0; i < 4; ++i) await page.tap('#show-back');
          await swipe(page, left, right);
        }, '1 / 8'],
      ]) {
        await act();
        const now = await state();
        assert.equal(now.step, step, what);
        assert.equal(now.moved, false, `${what}: the page moved`);
      }
      assert.deepEqual(await page.evaluate(() => ({href: location.href, history: history.length})),
          {href, history}, 'a swipe navigated');
      await page.tap('#show-end');
      await until(page, () => document.fullscreenElement === null);
      assert.equal((await state()).open, false);
      assert.equal(await focused(page), 'line');
      // Leaving full screen the browser's way (its Esc, a system gesture) ends 発表 too.
      await page.tap('#present');
      assert.equal((await state()).fullScreen, true);
      await page.evaluate(() => document.exitFullscreen());
      await until(page, () => document.getElementById('show').hidden);
      assert.equal(await fieldValue(page), '');
      assertQuiet(page);
      await page.close();
    });
  }

  test('projector: the buttons and the hint below the rows', async () => {
    const page = await openPage(browser, kSizes[4]);
    await typeLine(page, kRoad);
    await page.click('#present');
    await page.click('#show-next');
    await page.click('#show-next');
    assert.equal(await page.$eval('#show-step', (e) => e.textContent), '3 / 8');
    await page.click('#show-back');
    assert.equal(await page.$eval('#show-step', (e) => e.textContent), '2 / 8');
    const {rows, foot} = await page.evaluate(() => ({
      rows: Math.max(...[...document.querySelectorAll('#show-rows .row')]
          .map((r) => r.getBoundingClientRect().bottom)),
      foot: document.getElementById('show-foot').getBoundingClientRect().toJSON(),
    }));
    assert.ok(foot.top >= rows && foot.bottom <= 1080, `${JSON.stringify(foot)} ${rows}`);
    if (process.env.ICHIJI_SHOTS) {
      await page.screenshot({path: path.join(process.env.ICHIJI_SHOTS, 'web-present-projector.png')});
    }
    await page.click('#show-end');
    assert.equal(await page.$eval('#show', (show) => show.hidden), true);
    assertQuiet(page);
    await page.close();
  });
});

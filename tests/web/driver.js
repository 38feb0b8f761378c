// Driving the page in headless Chromium as a person would, for the page's tests: opening
// it (from the disk or from a local server), typing lines into the focused field, and
// keeping what it asks of the network and what it reports on the console.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {pageUrl} = require('./browser.js');

const kTimeout = 120000;

function promptCount(page) {
  return page.evaluate(() => performance.getEntriesByName('ichiji-prompt').length);
}

// Resolves once the tutor waits at a prompt after `before` prompts.
function promptAfter(page, before) {
  return page.waitForFunction(
      (n) => performance.getEntriesByName('ichiji-prompt').length > n, {timeout: kTimeout},
      before);
}

// Types `text` as keys into the focused field and presses Enter; returns once the tutor
// waits at its next prompt.
async function typeLine(page, text) {
  const before = await promptCount(page);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  await promptAfter(page, before);
}

// Opens the page (from `at`, else from the disk) and keeps what it asks for and what its
// console says; `html` rewrites the page's text first (from the disk only).
async function openPage(browser, {viewport = {width: 1280, height: 900}, at = '', html,
  touch = false} = {}) {
  let url = at || pageUrl();
  if (html) {
    const file = path.join(browser.ichijiProfile, 'rewritten.html');
    fs.writeFileSync(file, html(fs.readFileSync(url.slice('file://'.length), 'utf8')));
    url = 'file://' + file;
  }
  // A browser context of its own: the tab starts with no kept session, and a reload in it
  // keeps its own. (Clearing the storage from a script run before each document raced with
  // the reload's own storage under load.)
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const closePage = page.close.bind(page);
  page.close = async (options) => {
    await closePage(options);
    await context.close();
  };
  page.setDefaultTimeout(kTimeout);
  await page.setViewport({...viewport, hasTouch: touch, isMobile: touch});
  const base = url.replace(/[#?].*$/, '').replace(/[^/]*$/, '');
  page.ichijiForeign = [];
  page.ichijiErrors = [];
  page.on('request', (request) => {
    const asked = request.url();
    // The page's own files: itself, and over http what stands beside it.
    const own = asked.replace(/#.*$/, '') === url.replace(/#.*$/, '') ||
        (base.startsWith('http') && asked.startsWith(base));
    if (!own && !asked.startsWith('data:')) page.ichijiForeign.push(asked);
  });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      page.ichijiErrors.push(message.text());
    }
  });
  page.on('pageerror', (error) => page.ichijiErrors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('ichiji-prompt').length > 0);
  return page;
}

function assertQuiet(page) {
  assert.deepEqual(page.ichijiForeign, [], 'requests beyond the page');
  assert.deepEqual(page.ichijiErrors, [], 'errors on the console');
}

// A static web server for the directory of the built page on 127.0.0.1 (which browsers
// count as secure, as localhost); close() stops it and drops its open connections.
async function serveDirectory(dir) {
  const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    }),
  };
}

// The texts of the rows on the page, oldest first.
function rowTexts(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((row) => row.textContent));
}

// The console host's rows for `lines` (in practice mode for `practice`), each as its
// characters with a red flag apiece; SCREEN_DUMP from the environment.
function nativeRows(lines, {practice = false} = {}) {
  const dump = execFileSync(process.env.SCREEN_DUMP, practice ? ['--all', '--practice'] : ['--all'], {
    input: lines.map((line) => line + '\n').join(''),
    encoding: 'utf8',
  });
  let red = false;
  return dump.replace(/\n$/, '').split('\n').map((line) => {
    const row = {text: '', red: []};
    for (let i = 0; i < line.length;) {
      if (line.startsWith('\x1b[31m', i) || line.startsWith('\x1b[39m', i)) {
        red = line[i + 3] === '1';
        i += 5;
        continue;
      }
      const ch = String.fromCodePoint(line.codePointAt(i));
      row.text += ch;
      row.red.push(red);
      i += ch.length;
    }
    return row;
  });
}

// The page's rows in the same form; a character is red when drawn in a red colour.
function pageRows(page) {
  return page.evaluate(() => {
    const isRed = (element) => {
      const [r, g, b] = getComputedStyle(element).color.match(/\d+/g).map(Number);
      return r > 150 && g < 110 && b < 110;
    };
    return [...document.querySelectorAll('#screen .row:not(.notice)')].map((row) => {
      const out = {text: '', red: []};
      for (const cell of row.querySelectorAll('span')) {
        const red = isRed(cell);
        for (const ch of cell.textContent) {
          out.text += ch;
          out.red.push(red);
        }
      }
      return out;
    });
  });
}

// Drops trailing blanks, which either side may leave out.
function trimmed(row) {
  const text = row.text.replace(/ +$/, '');
  return {text, red: row.red.slice(0, [...text].length)};
}

module.exports = {kTimeout, promptCount, promptAfter, typeLine, openPage, assertQuiet,
  serveDirectory, rowTexts, nativeRows, pageRows, trimmed};

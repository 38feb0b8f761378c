// Driving the page in headless Chromium as a person would, for the page's tests: opening
// it (from the disk or from a local server), typing lines into the focused field, and
// keeping what it asks of the network and what it reports on the console.
'use strict';
const assert = require('node:assert/strict');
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
// console says; `html` rewrites the page's text first (from the disk only). Each tab
// starts with no kept session (a reload in it keeps its own).
async function openPage(browser, {viewport = {width: 1280, height: 900}, at = '', html,
  touch = false} = {}) {
  let url = at || pageUrl();
  if (html) {
    const file = path.join(browser.ichijiProfile, 'rewritten.html');
    fs.writeFileSync(file, html(fs.readFileSync(url.slice('file://'.length), 'utf8')));
    url = 'file://' + file;
  }
  const page = await browser.newPage();
  page.setDefaultTimeout(kTimeout);
  await page.setViewport({...viewport, hasTouch: touch, isMobile: touch});
  await page.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem('ichiji-test-tab') === null) {
      localStorage.clear();
      sessionStorage.setItem('ichiji-test-tab', '1');
    }
  });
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

module.exports = {kTimeout, promptCount, promptAfter, typeLine, openPage, assertQuiet,
  serveDirectory, rowTexts};

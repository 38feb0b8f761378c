// Headless Chromium for the page's tests and its benchmark: finds the browser, starts it
// with a profile of its own that makes no connection of its own, and opens the page.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// ICHIJI_CHROMIUM, or the first Chromium or Chrome on PATH.
function findChromium() {
  if (process.env.ICHIJI_CHROMIUM) return process.env.ICHIJI_CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found on PATH; set ICHIJI_CHROMIUM to one');
}

// A fontconfig that has the machine's fonts but no CJK monospace font, so that wide
// characters come from a proportional font.
function fontconfigWithoutCjkMono(dir) {
  const file = path.join(dir, 'fonts.conf');
  fs.writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK JP</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK SC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK TC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK HK</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK KR</string></patelt></pattern>
      <pattern><patelt name="spacing"><const>mono</const></patelt><patelt name="lang"><string>ja</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
`);
  return file;
}

// Starts the browser; `withoutCjkMono` gives it the fontconfig above. The caller closes it
// with close(browser).
async function launch({withoutCjkMono = false} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ichiji-chromium-'));
  const env = {...process.env};
  if (withoutCjkMono) env.FONTCONFIG_FILE = fontconfigWithoutCjkMono(profile);
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium does not start as root with its sandbox; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: path.join(profile, 'profile'),
    args,
    env,
    protocolTimeout: 120000,
  });
  browser.ichijiProfile = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.ichijiProfile, {recursive: true, force: true});
}

// The page from build/web (or ICHIJI_PAGE) as a file:// URL.
function pageUrl() {
  const file = process.env.ICHIJI_PAGE || path.join(__dirname, '../../build/web/index.html');
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: run make web`);
  return 'file://' + path.resolve(file);
}

module.exports = {launch, close, pageUrl};

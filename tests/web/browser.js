'use strict';
// Serves the built site on a free loopback port and opens Debian's chromium on it through puppeteer-core.
// Nothing is downloaded: the browser is the machine's (CHROMIUM, or chromium on the PATH).

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.env.KINGDOM_SITE || path.join(root, 'build-web', 'site'));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* not this one */ }
  }
  throw new Error('no chromium on the PATH: install the package chromium (scripts/install-deps.sh)');
}

// Starts a server of the site (or of `folder`); resolves to { url, stop }.
function serve(folder = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'platform', 'web', 'serve.py'), folder, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-chromium-'));
  const args = [
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-default-apps', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The phone the tests play on: 915 x 412 CSS pixels at 2.625, held in landscape, touch.
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

// Opens the page and gathers what it says on the console.
async function openGame(browser, url, viewport = phone) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => messages.push({ type: 'error', text: String(e) }));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  return { page, messages };
}

// Waits until the game has drawn its first complete screen.
async function firstScreen(page, timeout = 30000) {
  await page.waitForFunction(() => performance.getEntriesByName('kingdom-first-screen').length > 0, { timeout });
}

module.exports = { serve, launch, openGame, firstScreen, phone, root, site };

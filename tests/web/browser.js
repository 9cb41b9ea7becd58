'use strict';
// Serves the built site on a loopback port and opens it in the machine's three browser engines: Debian's
// chromium (headless, through puppeteer-core and CDP), firefox-esr (under the X display, through
// puppeteer-core and WebDriver BiDi) and WebKit (WebKitWebDriver's MiniBrowser under the X display,
// through W3C WebDriver). Nothing is downloaded: the browsers are the machine's.

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { launchWebKit, miniBrowser } = require('./webdriver.js');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.env.KINGDOM_SITE || path.join(root, 'build-web', 'site'));

function onPath(names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* not this one */ }
  }
  return null;
}

// Starts a server of the site (or of `folder`) on `port` (0: any free one); resolves to { url, port, stop,
// asked }. With `listen`, `asked` lists the path of every GET the server has answered, in order (the
// server's log of requests; what else it says goes on to stderr).
function serve(folder = site, port = 0, { listen = false } = {}) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'platform', 'web', 'serve.py'), folder, String(port)], {
      stdio: ['ignore', 'pipe', listen ? 'pipe' : 'inherit'],
      env: listen ? { ...process.env, KINGDOM_SERVE_LOG: '1' } : process.env,
    });
    const asked = [];
    if (listen) {
      let said = '';
      server.stderr.on('data', (d) => {
        said += d;
        const lines = said.split('\n');
        said = lines.pop();
        for (const line of lines) {
          const m = line.match(/"GET (\S+) HTTP\/[\d.]+" \d+/);
          if (m) asked.push(m[1]);
          else process.stderr.write(`${line}\n`);
        }
      });
    }
    let out = '';
    let up = false;
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m && !up) {
        up = true;
        resolve({
          url: m[0], port: Number(m[1]), asked,
          stop: () => new Promise((done) => {
            if (server.exitCode !== null) return done();
            server.once('exit', () => done());
            server.kill();
          }),
        });
      }
    });
    server.on('exit', (code) => { if (!up) reject(new Error(`the server stopped (${code})`)); });
  });
}

function withProfile(prefix, open) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  return open(profile).then((browser) => {
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
  });
}

// One finger on a WebDriver BiDi page. Firefox's touch needs the contact's size said, which puppeteer's
// own touchscreen leaves out.
function bidiFingers(page) {
  const act = (id, actions) => page.mainFrame().browsingContext.performActions(
    [{ type: 'pointer', id, parameters: { pointerType: 'touch' }, actions }]);
  const at = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y) });
  const down = { type: 'pointerDown', button: 0, width: 1, height: 1, pressure: 0.5 };
  const up = { type: 'pointerUp', button: 0 };
  return {
    tap: (x, y) => act('finger', [at(x, y), down, up]),
    touchStart: (x, y) => act('finger', [at(x, y), down]),
    touchEnd: () => act('finger', [up]),
    // A second finger, for the case of two at once.
    second: {
      start: (x, y) => act('second', [at(x, y), down]),
      move: (x, y) => act('second', [at(x, y)]),
      end: () => act('second', [up]),
    },
  };
}

// Gives the page with Firefox's fingers in place of puppeteer's touchscreen.
function withFingers(page, fingers) {
  return new Proxy(page, {
    get(target, prop) {
      if (prop === 'touchscreen') return fingers;
      const v = Reflect.get(target, prop, target);
      return typeof v === 'function' ? v.bind(target) : v;
    },
  });
}

// Chromium on a profile folder that outlives it, as a phone's browser keeps its own.
function chromiumOn(profile) {
  const args = [
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-default-apps', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || onPath(['chromium', 'chromium-browser']),
    headless: true, args, userDataDir: profile,
  });
}

// Firefox on a profile folder that outlives it; `prefs` beside the tests' own.
function firefoxOn(profile, prefs = {}) {
  return puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || onPath(['firefox-esr', 'firefox']),
    headless: false, userDataDir: profile,
    extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.autoplay.default': 1, ...prefs },
  });
}

const engines = [
  {
    name: 'chromium',
    missing: () => (onPath(['chromium', 'chromium-browser']) ? null
      : 'chromium: not installed (the package chromium, scripts/install-deps.sh)'),
    launch: () => withProfile('kingdom-chromium-', chromiumOn),
    page: (page) => page,
  },
  {
    name: 'firefox',
    missing: () => (!onPath(['firefox-esr', 'firefox']) ? 'firefox: not installed (the package firefox-esr, scripts/install-deps.sh)'
      : !process.env.DISPLAY ? 'firefox: no X display to draw WebGL 2 in (run under xvfb-run, as scripts/kingdom.sh does)' : null),
    // Headless Firefox offers no WebGL 2; on the X display it draws through Mesa.
    launch: () => withProfile('kingdom-firefox-', (profile) => firefoxOn(profile)),
    page: (page) => withFingers(page, bidiFingers(page)),
  },
  {
    name: 'webkit',
    missing: () => (!onPath(['WebKitWebDriver']) || !fs.existsSync(miniBrowser)
      ? 'webkit: not installed (the package webkit2gtk-driver, scripts/install-deps.sh)'
      : !process.env.DISPLAY ? 'webkit: no X display for MiniBrowser (run under xvfb-run, as scripts/kingdom.sh does)' : null),
    launch: launchWebKit,
    page: (page) => page,
  },
];

// The phone the tests play on: 915 x 412 CSS pixels at 2.625, held in landscape, touch. WebKit's
// MiniBrowser has no emulated density and draws at 2.
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

// Opens an engine (chromium when none is named); the browser knows its engine.
async function launch(engine = engines[0]) {
  const browser = await engine.launch();
  browser.engine = engine;
  return browser;
}

// A new tab. Chromium now and then refuses the first one asked for after a page closed while its
// service worker was busy ("Session with given id not found"): a protocol hiccup of the browser's, not of
// the page's, so the tab is asked for once more.
async function newPage(browser) {
  try {
    return await browser.newPage();
  } catch (e) {
    if (!/Session with given id not found/.test(String(e && e.message))) throw e;
    await new Promise((r) => setTimeout(r, 500));
    return browser.newPage();
  }
}

// Opens the page and gathers what it says on the console.
async function openGame(browser, url, viewport = phone) {
  const page = browser.engine.page(await newPage(browser));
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

module.exports = { serve, engines, launch, openGame, firstScreen, phone, root, site, chromiumOn, firefoxOn };

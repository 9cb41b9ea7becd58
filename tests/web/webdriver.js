'use strict';
// A W3C WebDriver client for WebKit (Debian's WebKitWebDriver driving its MiniBrowser) that gives the
// tests the few calls of a puppeteer page they use: evaluate, waitForFunction, touch, keys, screenshots,
// reload, close, and the console. Node's own fetch speaks to the driver; nothing else is needed.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

class WebDriverError extends Error {}

class Session {
  constructor(driver, port, id) {
    this.driver = driver;
    this.base = `http://127.0.0.1:${port}/session/${id}`;
  }

  async send(method, path, body) {
    const r = await fetch(this.base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const j = await r.json();
    if (j.value && j.value.error) throw new WebDriverError(`${path}: ${j.value.error}: ${j.value.message}`);
    return j.value;
  }
}

// Plays a script of pointer actions for one finger (or two, for the second-finger case). WebKitGTK
// has no touch input for automation: its touch pointers arrive as the mouse, which the game takes as
// the same one pointer.
const finger = (id, actions) => ({ type: 'pointer', id, parameters: { pointerType: 'touch' }, actions });

class Tab {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.consoleHandlers = [];
    this.closed = false;
    this.viewport = null;
    this.touchscreen = {
      tap: (x, y) => this.actions([finger('finger', [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }])]),
      touchStart: (x, y) => this.actions([finger('finger', [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 }, { type: 'pointerDown', button: 0 }])]),
      touchEnd: () => this.actions([finger('finger', [{ type: 'pointerUp', button: 0 }])]),
    };
    this.keyboard = {
      press: (key) => this.actions([{ type: 'key', id: 'keys', actions: [
        { type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }] }]),
    };
  }

  on(event, handler) {
    if (event === 'console' || event === 'pageerror') this.consoleHandlers.push({ event, handler });
  }

  console(m) {
    if (this.closed) return;
    for (const { event, handler } of this.consoleHandlers)
      if (event === 'console') handler({ type: () => m.type, text: () => m.text });
  }

  async focus() {
    if (this.session.current !== this.handle) {
      await this.session.send('POST', '/window', { handle: this.handle });
      this.session.current = this.handle;
    }
  }

  async actions(actions) {
    await this.focus();
    await this.session.send('POST', '/actions', { actions });
  }

  // The window is sized so that its page is the viewport asked for; the density is MiniBrowser's own
  // (GDK_SCALE, set when the driver starts).
  async setViewport(viewport) {
    await this.focus();
    this.viewport = viewport;
    let rect = await this.session.send('POST', '/window/rect', { width: viewport.width, height: viewport.height });
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    rect = await this.session.send('POST', '/window/rect', {
      width: rect.width + viewport.width - inner[0], height: rect.height + viewport.height - inner[1],
    });
  }

  async goto(url) {
    await this.focus();
    await this.session.send('POST', '/url', { url });
  }

  async reload() {
    await this.focus();
    await this.session.send('POST', '/refresh', {});
  }

  async url() {
    await this.focus();
    return this.session.send('GET', '/url');
  }

  // Runs fn in the page. WebKit's automation gives no console, so the first look at a page puts a
  // listener on its console and its uncaught errors, and every look takes what it heard since: a page's
  // console is heard from the first look after it loads.
  async evaluate(fn, ...args) {
    await this.focus();
    const r = await this.session.send('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        ${listenToConsole}
        const heard = () => window.__kingdomHeard.splice(0);
        Promise.resolve((${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))
          .then((v) => done({ ok: v === undefined ? null : v, heard: heard() }),
            (e) => done({ error: String(e), heard: heard() }));`,
      args,
    });
    for (const m of (r && r.heard) || []) this.console(m);
    if (r && r.error) throw new Error(`evaluate: ${r.error}`);
    return r ? r.ok : r;
  }

  async waitForFunction(fn, options = {}, ...args) {
    const until = Date.now() + (options.timeout ?? 30000);
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > until) throw new Error(`waited ${options.timeout ?? 30000} ms for ${fn}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async screenshot({ path }) {
    await this.focus();
    fs.writeFileSync(path, Buffer.from(await this.session.send('GET', '/screenshot'), 'base64'));
  }

  async close() {
    if (this.closed) return;
    await this.focus();
    this.closed = true;
    await this.session.send('DELETE', '/window');
    // A new window is opened from a live one: back to the blank first window.
    await this.session.send('POST', '/window', { handle: this.session.home });
    this.session.current = this.session.home;
    this.session.tabs = this.session.tabs.filter((t) => t !== this);
  }
}

const listenToConsole = `if (!window.__kingdomHeard) {
  const heard = window.__kingdomHeard = [];
  for (const [name, type] of [['log', 'log'], ['info', 'info'], ['warn', 'warn'], ['error', 'error']]) {
    const said = console[name].bind(console);
    console[name] = (...a) => { heard.push({ type, text: a.map(String).join(' ') }); said(...a); };
  }
  addEventListener('error', (e) => heard.push({ type: 'error', text: String(e.error || e.message) }));
  addEventListener('unhandledrejection', (e) => heard.push({ type: 'error', text: String(e.reason) }));
}`;

const keyValue = (key) => ({ Escape: '\uE00C', Backspace: '\uE003' }[key] || key);

// Starts WebKitWebDriver and one MiniBrowser; gives a browser with newPage(), pages() and close().
async function launchWebKit() {
  const port = await freePort();
  // MiniBrowser draws at twice the size: the nearest whole density to a phone's.
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore', env: { ...process.env, GDK_SCALE: '2' },
  });
  let session = null;
  const start = Date.now();
  let created;
  for (;;) {
    try {
      const r = await fetch(`http://127.0.0.1:${port}/session`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
          binary: miniBrowser,
          args: ['--automation', '--enable-webgl=true'],
        } } } }),
      });
      created = (await r.json()).value;
      break;
    } catch (e) {
      if (Date.now() - start > 10000) throw new Error(`WebKitWebDriver did not answer: ${e.message}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  if (created.error) throw new Error(`webkit: ${created.error}: ${created.message}`);
  session = new Session(driver, port, created.sessionId);
  // The session's first window stays blank and open, so that closing the last page ends no session.
  session.home = session.current = await session.send('GET', '/window');
  session.tabs = [];
  return {
    async newPage() {
      const made = await session.send('POST', '/window/new', { type: 'window' });
      const tab = new Tab(session, made.handle);
      session.tabs.push(tab);
      return tab;
    },
    async pages() {
      return session.tabs.slice();
    },
    async close() {
      try {
        await session.send('DELETE', '');
      } catch (_) { /* the browser went already */ }
      driver.kill();
    },
  };
}

module.exports = { launchWebKit, miniBrowser };

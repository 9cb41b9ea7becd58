'use strict';
// The page keeps what it promises: a save the page has written survives the browser killed a moment
// later; a save an older page kept in localStorage comes over once; a page whose browser keeps no site
// data starts, plays and says so on the menu, and so does one whose browser does not promise to keep it
// (a private window); a write the disk refuses is told as a failed save; a page is served by the build
// it started with however the site changes under it; and a new build is offered on the menu, taken with
// one tap, or at the next launch when the player is in a game.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const { serve, openGame, firstScreen, chromiumOn, firefoxOn, root, site } = require('./browser.js');
const {
  dump, waitFor, waitForTheContinuedWorld, framesPass, tapScene, newGameByTouch, saveByHiding, kind, playersTurn,
  forgetJournal,
} = require('./game.js');

const tour = fs.readFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), 'utf8');
const valueIn = (text, key) => Number(text.match(new RegExp(`^${key}=(.*)$`, 'm'))[1]);

// From the menu by touch to the world, a few frames into it.
async function newGameToTheWorld(page) {
  await newGameByTouch(page);
  await framesPass(page, 5);
}

async function continueToTheWorld(page) {
  const d = await dump(page);
  assert.equal(d.menu.continue.alpha, 1, 'Continue is offered');
  await tapScene(page, d.view.w / 2, d.view.h * 0.7);
  return waitForTheContinuedWorld(page);
}

// Puts a save where a page before this build kept it, in localStorage, from a plain file of the site
// (no game runs there to hold the storage).
async function keepTheOldWay(browser, url, text) {
  const page = browser.engine.page(await browser.newPage());
  await page.goto(`${url}fonts/LICENSE-DejaVu.txt`);
  await page.evaluate((t) => localStorage.setItem('small-kingdom/qor.dat', t), text);
  await page.close();
}

// Kills the browser and every process of it at once, as a phone's system ends it: no shutdown, no flush.
async function killOutright(browser) {
  const child = browser.process();
  const gone = new Promise((resolve) => child.once('exit', resolve));
  process.kill(-child.pid, 'SIGKILL');
  await gone;
}

// A copy of the site published as a new build: another build id and one picture with other bytes (and
// its new digest), as the build after a change of art would be. With `keepTime` the picture keeps the
// time it had, as a copy that keeps its files' times does (a build published again after a newer one): the
// server then answers a look that names that time with "not changed".
function newBuildOf(folder, picture, { keepTime = false } = {}) {
  const listFile = path.join(folder, 'site_files.js');
  const list = fs.readFileSync(listFile, 'utf8');
  const listed = JSON.parse(list.slice(list.indexOf('{'), list.lastIndexOf('}') + 1));
  const file = `assets/${picture}.${listed.png.includes(picture) ? 'png' : 'webp'}`;
  const bytes = fs.readFileSync(path.join(folder, file));
  bytes[bytes.length >> 1] ^= 0x10;
  const was = fs.statSync(path.join(folder, file));
  fs.writeFileSync(path.join(folder, file), bytes);
  if (keepTime) fs.utimesSync(path.join(folder, file), was.atime, was.mtime);
  const digest = `sha256-${crypto.createHash('sha256').update(bytes).digest('base64')}`;
  const version = crypto.createHash('sha256').update(listed.version + picture).digest('hex').slice(0, 16);
  const next = { ...listed, version, pictures: { ...listed.pictures, [picture]: digest },
    digests: { ...listed.digests, [file]: digest } };
  fs.writeFileSync(listFile, list.slice(0, list.indexOf('{')) + JSON.stringify(next, null, 1) + ';\n');
  return version;
}

// Polls `fn` in the page until it holds, through the page's reloads; false after `timeout` ms.
async function until(page, fn, timeout, ...args) {
  for (const end = Date.now() + timeout; Date.now() < end;) {
    try {
      if (await page.evaluate(fn, ...args)) return true;
    } catch (_) { /* the page is between two documents */ }
    await new Promise((r) => setTimeout(r, 200));
  }
  return false;
}

const workerActive = () => navigator.serviceWorker.getRegistration()
  .then((r) => Boolean(r && r.active && r.active.state === 'activated'));
const lookForUpdate = () => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true);

// The tests of one engine; `ctx` gives the describe's own: its browser, its server's address, its open(),
// the folder of shots, and the list of every page's console messages.
function storeCases(engine, ctx) {
  const errors = (messages) => messages.filter((m) => m.type === 'error');
  const refused = (messages) => messages.filter((m) => /did not load|could not be kept|did not start/.test(m.text));

  test('a save the page has written survives the browser killed at once, and Continue shows it', { timeout: 240000 }, async (t) => {
    if (engine.name === 'webkit') return t.skip('webkit: WebKitWebDriver opens MiniBrowser on a session of its own each time, with no profile folder to reopen');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kingdom-killed-${engine.name}-`));
    const start = async () => {
      const browser = engine.name === 'chromium' ? await chromiumOn(profile) : await firefoxOn(profile);
      browser.engine = engine;
      return browser;
    };
    let browser = await start();
    try {
      let game = await openGame(browser, ctx.url());
      await firstScreen(game.page);
      assert.equal((await dump(game.page)).menu.continue.alpha, 0.3, 'a new profile has no save');
      await newGameToTheWorld(game.page);
      const saved = await saveByHiding(game.page);
      assert.ok(saved, 'the hidden page saved the game');
      assert.equal(await game.page.evaluate(() => localStorage.getItem('small-kingdom/qor.dat')), null,
        'the save is not in localStorage');
      await killOutright(browser);

      browser = await start();
      game = await openGame(browser, ctx.url());
      await firstScreen(game.page);
      assert.equal(await game.page.evaluate(() => window.kingdom.stored('qor.dat')), saved, 'the save is whole');
      const d = await continueToTheWorld(game.page);
      assert.equal(d.game_data.gold, valueIn(saved, 'gold'));
      assert.equal(d.game_data.level, valueIn(saved, 'level'));
      assert.deepEqual(d.hero.slots, [1, 2, 3, 4, 5, 6, 7].map((k) => [valueIn(saved, `slot_army_id${k}`), valueIn(saved, `slot_army_amount${k}`)]));
      assert.deepEqual(errors(game.messages), []);
    } finally {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a save an older page kept in localStorage comes over once, and the old key goes', { timeout: 120000 }, async () => {
    const old = tour.replace(/^gold=.*$/m, 'gold=7777');
    // A journal an earlier page left on another display would be set aside, and say so, on this one.
    const before = await ctx.open();
    await forgetJournal(before.page);
    await before.page.close();
    await keepTheOldWay(ctx.browser(), ctx.url(), old);
    const { page, messages } = await ctx.open();
    assert.equal(await page.evaluate(() => window.kingdom.stored('qor.dat')), old);
    assert.equal(await page.evaluate(() => localStorage.getItem('small-kingdom/qor.dat')), null, 'the old key is gone');
    assert.equal(await page.evaluate(() => window.kingdom.storageKind()), 'indexeddb');
    const d = await continueToTheWorld(page);
    assert.equal(d.game_data.gold, 7777);
    assert.deepEqual(errors(messages), []);
    await page.close();
    // Kept where it came to (and saved again as the page closed): the next page reads it, no old key.
    const again = await ctx.open();
    const kept = await again.page.evaluate(() => [window.kingdom.stored('qor.dat'), localStorage.getItem('small-kingdom/qor.dat')]);
    assert.equal(valueIn(kept[0], 'gold'), 7777);
    assert.equal(kept[1], null);
    await again.page.close();
  });

  test('with site data blocked the page starts, plays and says once on the menu that nothing will be kept', { timeout: 180000 }, async (t) => {
    if (engine.name === 'webkit') return t.skip("webkit: its WebDriver cannot set MiniBrowser's cookie policy");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kingdom-blocked-${engine.name}-`));
    let browser;
    try {
      if (engine.name === 'chromium') {
        // The profile's own setting, as a player sets it: no site may keep data.
        fs.mkdirSync(path.join(profile, 'Default'), { recursive: true });
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
        browser = await chromiumOn(profile);
      } else {
        browser = await firefoxOn(profile, { 'network.cookie.cookieBehavior': 2 });
      }
      browser.engine = engine;
      const { page, messages } = await openGame(browser, ctx.url());
      const blocked = await page.evaluate(() => {
        try {
          return localStorage.length < 0;
        } catch (e) {
          return e.name;
        }
      });
      assert.equal(blocked, 'SecurityError', 'the browser blocks the site\'s data');
      await firstScreen(page);
      let d = await dump(page);
      assert.equal(await page.evaluate(() => window.kingdom.storageKind()), 'memory');
      assert.equal(d.menu.continue.storage_note, 'nothing will be kept: this browser keeps no data for this site');
      assert.equal(d.menu.continue.alpha, 0.3);
      await page.screenshot({ path: path.join(ctx.screens, ctx.shotName('storage-off-menu')) });
      await newGameToTheWorld(page);
      d = await dump(page);
      assert.equal(d.tutorial.i, 0, 'the new game plays its tutorial');
      // The game's saves go on in memory without a toast after each: the menu has said it once.
      assert.ok(await saveByHiding(page));
      await framesPass(page, 3);
      assert.deepEqual((await dump(page)).messages, []);
      assert.deepEqual(errors(messages), []);
    } finally {
      if (browser) await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('where the browser does not promise to keep the site, the page asks once and the menu says the game may end with the window', { timeout: 120000 }, async (t) => {
    if (engine.name === 'webkit') return t.skip('webkit: its WebDriver runs no script before the page\'s own, to stand in for the browser\'s answers');
    const windowNote = 'this browser may not keep the game after this window closes';
    // The browser's answers: whether the site's data is kept for good, and what asking for it gives.
    const cases = [
      { persisted: false, persist: false, asked: 1, note: windowNote },
      { persisted: false, persist: true, asked: 1, note: '' },
      { persisted: true, persist: false, asked: 0, note: '' },
    ];
    for (const c of cases) {
      const page = engine.page(await ctx.browser().newPage());
      const messages = [];
      page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
      await page.evaluateOnNewDocument((answers) => {
        window.kingdomAsked = 0;
        navigator.storage.persisted = () => Promise.resolve(answers.persisted);
        navigator.storage.persist = () => {
          window.kingdomAsked += 1;
          return Promise.resolve(answers.persist);
        };
      }, c);
      await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true });
      await page.goto(ctx.url(), { waitUntil: 'load' });
      await firstScreen(page);
      const d = await dump(page);
      const asked = await page.evaluate(() => window.kingdomAsked);
      assert.deepEqual({ asked, note: d.menu.continue.storage_note }, { asked: c.asked, note: c.note }, JSON.stringify(c));
      assert.deepEqual(errors(messages), []);
      await page.close();
    }
  });

  test('a private window plays and keeps its game while it lasts, and says so on the menu', { timeout: 120000 }, async (t) => {
    if (engine.name !== 'chromium') return t.skip(`${engine.name}: its automation opens no private window`);
    const open = async (context) => {
      const page = await context.newPage();
      const messages = [];
      page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
      await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true });
      await page.goto(ctx.url(), { waitUntil: 'load' });
      await firstScreen(page);
      return { page, messages };
    };
    // A profile of its own: the browser grants persistence by how much a site has been played, and a
    // private window takes that from its profile.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-private-'));
    const browser = await chromiumOn(profile);
    let context = await browser.createBrowserContext();
    try {
      let { page, messages } = await open(context);
      let d = await dump(page);
      assert.equal(d.menu.continue.storage_note, 'this browser may not keep the game after this window closes');
      assert.equal(d.menu.continue.alpha, 0.3, 'the private window starts with nothing of the profile');
      await newGameToTheWorld(page);
      const saved = await saveByHiding(page);
      assert.ok(saved);
      await page.close();
      ({ page, messages } = await open(context));
      d = await continueToTheWorld(page);
      assert.equal(d.game_data.gold, valueIn(saved, 'gold'), 'the window kept its game');
      assert.deepEqual(errors(messages), []);
      await context.close();
      // The window is gone, and its game with it.
      context = await browser.createBrowserContext();
      ({ page } = await open(context));
      assert.equal(await page.evaluate(() => window.kingdom.stored('qor.dat')), null);
    } finally {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a save the disk refuses after the frame is told, and the save before stands', { timeout: 120000 }, async () => {
    // Its console is checked here: the refusal's warning is the one line it says.
    const { page, messages } = await openGame(ctx.browser(), ctx.url());
    await firstScreen(page);
    const before = await page.evaluate(() => window.kingdom.stored('qor.dat'));
    assert.ok(before, 'an earlier case left a save');
    await continueToTheWorld(page);
    // Every transaction from now on is refused at its commit, as a full disk refuses it.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function refusedPut(...args) {
        const r = put.apply(this, args);
        this.transaction.abort();
        return r;
      };
    });
    await saveByHiding(page);
    const d = await waitFor(page, 'the failed save\'s toast', (s) => s.messages.length > 0, 10000);
    assert.deepEqual(d.messages.map((m) => m.txt), ['the game could not be saved:#the browser did not keep it']);
    assert.equal(await page.evaluate(() => window.kingdom.stored('qor.dat')), before, 'the page holds the save on the disk');
    const said = messages.filter((m) => !m.text.startsWith('Small Kingdom analytics:'));
    // The resume journal's writes are refused alike, and warn alike; the save's is the one told in a toast.
    const journal = /^Small Kingdom: small-kingdom\/resume\.journal\/\d+ could not be kept \(/;
    const saves = said.filter((m) => !journal.test(m.text));
    assert.equal(saves.length, 1, JSON.stringify(said));
    assert.match(saves[0].text, /^Small Kingdom: small-kingdom\/qor\.dat could not be kept \(/);
    await page.close();
    // What the disk refused never came: the next page reads the save before.
    const again = await ctx.open();
    assert.equal(await again.page.evaluate(() => window.kingdom.stored('qor.dat')), before);
    await again.page.close();
  });

  // A site of its own on a port of its own (so a new origin, with no worker yet), which a test changes.
  async function siteOfItsOwn() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-build-'));
    fs.cpSync(site, folder, { recursive: true });
    const server = await serve(folder, 0, { listen: true });
    return {
      folder, url: server.url, asked: server.asked,
      done: async () => {
        await server.stop();
        fs.rmSync(folder, { recursive: true, force: true });
      },
    };
  }

  test('a build published during a first visit never mixes with it: the page draws its battle from its own build', { timeout: 240000 }, async () => {
    const own = await siteOfItsOwn();
    try {
      await keepTheOldWay(ctx.browser(), own.url, tour);
      const { page, messages } = await openGame(ctx.browser(), own.url);
      ctx.everything.push(messages);
      await firstScreen(page);
      const built = await page.evaluate(() => window.kingdom.build);
      assert.ok(await until(page, workerActive, 90000), 'the worker of the first build made its copy');
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null, 'the first visit has no worker');
      // The next build comes out with other bytes for the battle's and the map's backgrounds.
      const before = own.asked.length;
      newBuildOf(own.folder, 'bcg_battlefield', { keepTime: true });
      const next = newBuildOf(own.folder, 'bcg_map');
      // The page looks for the new build as a tab that comes back into sight does; a look that the browser
      // takes before it has the new build's files is followed by another, as the hourly look would.
      let offered = false;
      for (const end = Date.now() + 90000; !offered && Date.now() < end;) {
        await page.evaluate(lookForUpdate).catch(() => false);
        offered = await until(page, () => window.kingdom.dump().menu.update.visible, 10000);
      }
      assert.ok(offered, 'the menu offers the new build');
      assert.ok(await page.evaluate((n) => caches.has(`small-kingdom-${n}`), next), 'the new build has its copy');
      // Its worker took what did not change from the first build's copy: the site was asked for the worker
      // and its list, and for the two pictures that changed only.
      const asked = [...new Set(own.asked.slice(before))].sort();
      assert.deepEqual(asked.filter((p) => !/^\/assets\/(bcg_battlefield|bcg_map)\.(webp|png)$/.test(p)),
        ['/site_files.js', '/sw.js'], JSON.stringify(asked));
      assert.equal(asked.length, 4, JSON.stringify(asked));
      await page.screenshot({ path: path.join(ctx.screens, ctx.shotName('update-menu')) });
      // The page plays on in its own build: the map and a battle, every picture passing its digest.
      await continueToTheWorld(page);
      let d = await dump(page);
      const party = d.neutrals.find((n) => n.neutralID === 1);
      await tapScene(page, party.x, party.y);
      await waitFor(page, 'the battle', (s) => s.battle !== null, 60000);
      d = await waitFor(page, "the player's turn", playersTurn);
      await page.waitForFunction(() => window.kingdom.picturesLoading() === 0, { timeout: 30000 });
      await framesPass(page, 4);
      await page.screenshot({ path: path.join(ctx.screens, ctx.shotName('old-build-battle')) });
      assert.equal(await page.evaluate(() => window.kingdom.build), built);
      assert.equal(kind(d, 'battle_ctr'), 1);
      assert.deepEqual(refused(messages), [], 'every picture came from the build the page started with');
      assert.deepEqual(errors(messages), []);
      await page.close();
    } finally {
      await own.done();
    }
  });

  test('a build published before the first visit has its worker is offered on the menu, and the tap starts it whole', { timeout: 240000 }, async () => {
    const own = await siteOfItsOwn();
    try {
      // Its console is checked here: the old page's refusals of the new build's picture are its own lines.
      const { page, messages } = await openGame(ctx.browser(), own.url);
      // Out as soon as the page has loaded: its worker comes once the first screen shows, of the new build.
      const next = newBuildOf(own.folder, 'bcg_map');
      await firstScreen(page);
      const built = await page.evaluate(() => window.kingdom.build);
      assert.notEqual(built, next);
      assert.ok(await until(page, () => window.kingdom.dump().menu.update.visible, 90000), 'the menu offers the new build');
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null, 'no worker took the page over');
      // The site holds no file of the page's build any more: what it fetched ahead of the new build's
      // changed picture was refused by its digest (the browser says so), never drawn.
      const old = messages.splice(0);
      for (const m of old.filter((l) => l.type === 'error' || /did not load/.test(l.text)))
        assert.match(m.text, /bcg_map/, 'only the changed picture was refused');
      const offer = (await dump(page)).menu.update;
      await tapScene(page, offer.x, offer.y).catch(() => { /* the page reloads under the tap */ });
      assert.ok(await until(page, (b) => window.kingdom && window.kingdom.build === b &&
        performance.getEntriesByName('kingdom-first-screen').length > 0, 60000, next), 'one tap reloaded into the new build');
      // The new build's map, every picture passing the new build's digests.
      await newGameToTheWorld(page);
      await page.waitForFunction(() => window.kingdom.picturesLoading() === 0, { timeout: 30000 });
      await framesPass(page, 4);
      assert.deepEqual(refused(messages), []);
      assert.deepEqual(errors(messages), []);
      await page.close();
    } finally {
      await own.done();
    }
  });

  test('a new build is offered on the menu and one tap reloads into it; in a game it waits for the next launch', { timeout: 240000 }, async () => {
    const own = await siteOfItsOwn();
    try {
      await keepTheOldWay(ctx.browser(), own.url, tour);
      let game = await openGame(ctx.browser(), own.url);
      ctx.everything.push(game.messages);
      await firstScreen(game.page);
      const first = await game.page.evaluate(() => window.kingdom.build);
      assert.ok(await until(game.page, workerActive, 90000), 'the worker made its copy');
      await game.page.reload({ waitUntil: 'load' });
      await firstScreen(game.page);
      assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');

      // In a game: the new build waits, and the page goes on in its own.
      await continueToTheWorld(game.page);
      const second = newBuildOf(own.folder, 'bcg_map');
      await game.page.evaluate(lookForUpdate);
      assert.ok(await until(game.page, () => navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null), 90000),
        'the new build is waiting');
      await framesPass(game.page, 30);
      assert.equal(await game.page.evaluate(() => window.kingdom.build), first);
      assert.equal((await dump(game.page)).scene, 'main_map', 'the game went on');
      // The next launch is of the new build.
      await game.page.close();
      game = await openGame(ctx.browser(), own.url);
      ctx.everything.push(game.messages);
      await firstScreen(game.page);
      assert.equal(await game.page.evaluate(() => window.kingdom.build), second, 'the next launch took the new build');

      // On the menu: the offer, and one tap into the build after.
      const third = newBuildOf(own.folder, 'bcg_battlefield');
      await game.page.evaluate(lookForUpdate);
      assert.ok(await until(game.page, () => window.kingdom.dump().menu.update.visible, 90000), 'the menu offers the new build');
      const offer = (await dump(game.page)).menu.update;
      await tapScene(game.page, offer.x, offer.y).catch(() => { /* the page reloads under the tap */ });
      assert.ok(await until(game.page, (b) => window.kingdom && window.kingdom.build === b &&
        performance.getEntriesByName('kingdom-first-screen').length > 0, 60000, third), 'one tap reloaded into the new build');
      assert.equal((await dump(game.page)).scene, 'menu');
      assert.equal((await dump(game.page)).menu.update.visible, false, 'nothing more to offer');
      assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null));
      assert.deepEqual(errors(game.messages), []);
      await game.page.close();
    } finally {
      await own.done();
    }
  });
}

module.exports = { storeCases };

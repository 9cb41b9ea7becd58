'use strict';
// The web game in the machine's three browser engines (chromium headless with WebGL 2 on SwiftShader;
// firefox-esr and WebKit's MiniBrowser on the X display) on a phone's profile: it loads with no console
// error, plays the tutorial's road by touch to the first battle's victory exactly as the headless game
// replays it, keeps its save through a reload, comes back from its resume journal after the page
// is closed or the browser killed mid-play, plays offline from its service worker, runs once per
// browser profile, and refuses a damaged picture as a missing one. An engine that is not on the machine, or a case an engine cannot play, is skipped
// with one line naming the engine and why.

const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const zlib = require('node:zlib');
const { serve, engines, launch, openGame, firstScreen, root, site } = require('./browser.js');
const puppeteer = require('puppeteer-core');
const {
  dump, waitFor, waitForTheContinuedWorld, framesPass, tapScene, saveByHiding, playTheTutorialRoad, kind,
  playersTurn, storedJournal,
  journalScript, forgetJournal: forgetStoredJournal,
} = require('./game.js');
const { storeCases } = require('./store_cases.js');

const binary = process.env.KINGDOM_BINARY || path.join(root, 'build', 'kingdom');
// The shots go beside the site (as found from where the tests run), so a test run leaves the source tree
// as it was; KINGDOM_SHOTS=docs/screens takes the pictures for the README.
const screens = path.resolve(root, process.env.KINGDOM_SHOTS || path.join(site, '..', 'shots'));
fs.mkdirSync(screens, { recursive: true });
// KINGDOM_ENGINES=chromium,firefox plays only those.
const chosen = (process.env.KINGDOM_ENGINES || 'chromium,firefox,webkit').split(',');

// Everything but what only the host knows: the music device and the clock's origin are the same in both.
function headlessReplay(recording) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-replay-'));
  try {
    fs.writeFileSync(path.join(folder, 'road.txt'), recording);
    execFileSync(binary, ['--headless', '--save-dir', path.join(folder, 'saves'), '--script',
      path.join(folder, 'road.txt'), '--dump', path.join(folder, 'dump.json')], { stdio: ['ignore', 'inherit', 'inherit'] });
    return {
      dump: JSON.parse(fs.readFileSync(path.join(folder, 'dump.json'), 'utf8')),
      save: fs.readFileSync(path.join(folder, 'saves', 'qor.dat'), 'utf8'),
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Polls until the page's service worker has made its copy and is active; false after `timeout` ms.
async function workerActive(page, timeout) {
  for (const until = Date.now() + timeout; Date.now() < until;) {
    if (await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => Boolean(r && r.active && r.active.state === 'activated')))) return true;
    await new Promise((r) => setTimeout(r, 250));
  }
  return false;
}

const errors = (messages) => messages.filter((m) => m.type === 'error');

// Browsers' own lines, not the page's: headless chromium composites the canvas in software and its GL
// driver notes the read-back of every frame it shows.
const browserNote = (m) => m.type === 'warn' && /^\[\.WebGL-\w+\]GL Driver Message/.test(m.text);

for (const engine of engines) {
  const skip = !chosen.includes(engine.name) ? `${engine.name}: not chosen in KINGDOM_ENGINES` : engine.missing();
  describe(engine.name, { skip: skip || false }, () => {
    let server, browser;
    const everything = [];  // every console message of every page
    const shotName = (name) => (engine.name === 'chromium' ? `web-${name}.png` : `web-${engine.name}-${name}.png`);
    before(async () => {
      server = await serve();
      browser = await launch(engine);
    });
    // A failed test leaves no page open to hold the game's lock against the next one.
    afterEach(async () => {
      for (const page of await browser.pages()) if (!(await page.url()).startsWith('about:')) await page.close();
    });
    after(async () => {
      if (browser) await browser.close();
      if (server) await server.stop();
    });

    async function open(query = '', viewport = undefined) {
      const game = await openGame(browser, server.url + query, viewport);
      everything.push(game.messages);
      await firstScreen(game.page);
      return game;
    }

    test('the page loads on a phone with no console error and shows the menu', async () => {
      const { page, messages } = await open();
      const d = await dump(page);
      assert.equal(d.scene, 'menu');
      assert.deepEqual(d.view, { x: 0, y: 0, w: 1599, h: 720, port_w: 1599, port_h: 720 },
        "a 915 x 412 phone's display is 1599 x 720");
      assert.equal(d.menu.continue.alpha, 0.3, 'no save yet');
      const canvas = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height, devicePixelRatio]);
      assert.deepEqual(canvas.slice(0, 2), [Math.round(915 * canvas[2]), Math.round(412 * canvas[2])],
        `the canvas is sharp at the pixel ratio ${canvas[2]}`);
      const covered = await page.evaluate(() => ['loading', 'turn', 'elsewhere', 'ended', 'nowebgl']
        .filter((id) => getComputedStyle(document.getElementById(id)).display !== 'none'));
      assert.deepEqual(covered, [], 'no card covers the game');
      await page.screenshot({ path: path.join(screens, shotName('menu')) });
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    test('a new game plays the tutorial road by touch to the first victory, as the headless game replays it', { timeout: 300000 }, async () => {
      const { page, messages } = await open('?seed=3&record=1');
      const shot = (name) => async () => {
        // Every picture in, so that the shot shows no loading strip.
        await page.waitForFunction(() => window.kingdom.picturesLoading() === 0, { timeout: 30000 });
        await framesPass(page, 4);
        await page.screenshot({ path: path.join(screens, shotName(name)) });
      };
      const outcome = await playTheTutorialRoad(page, { map: shot('map'), castle: shot('castle'), battle: shot('battle') });
      assert.equal(outcome, 2, 'the first battle is won');
      const { recording, web, save } = await page.evaluate(() => ({
        recording: window.kingdom.finishRecording(),
        web: window.kingdom.dump(),
        save: window.kingdom.stored('qor.dat'),
      }));
      assert.match(recording, /^# kingdom: --seed 3 --display 1599x720 --start menu --density 1\.7\d*\n/);
      const headless = headlessReplay(recording);
      // The same frames with the same input: the same game, field by field.
      for (const field of ['scene', 'frame', 'clock_ms', 'fps', 'view', 'kinds', 'game_data', 'hero', 'castle',
        'neutrals', 'locations', 'battle', 'tutorial', 'ads', 'analytics', 'save_agent'])
        assert.deepEqual(web[field], headless.dump[field], `the dumps differ in ${field}`);
      assert.deepEqual(web, headless.dump);
      assert.equal(web.game_data.level, 2, 'the victory raised the level');
      assert.deepEqual(web.analytics, [['Game_event', 'Tutorial_end']]);
      assert.equal(save, headless.save, 'the page saved what the desktop saves');
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    test('the save survives a reload and Continue shows it', { timeout: 120000 }, async () => {
      const saved = await (async () => {
        const { page } = await open();
        const text = await page.evaluate(() => window.kingdom.stored('qor.dat'));
        await page.close();
        return text;
      })();
      assert.ok(saved, 'the road test left a save');
      const { page, messages } = await open();
      let d = await dump(page);
      assert.equal(d.menu.continue.alpha, 1, 'Continue is offered');
      await tapScene(page, d.view.w / 2, d.view.h * 0.7);
      d = await waitForTheContinuedWorld(page);
      const value = (key) => Number(saved.match(new RegExp(`^${key}=(.*)$`, 'm'))[1]);
      assert.equal(d.game_data.level, value('level'));
      assert.equal(d.game_data.gold, value('gold'));
      assert.equal(d.tutorial, null, 'no tutorial after a load');
      assert.deepEqual(d.castle.building, [1, 2, 3, 4, 5, 6, 7].map((k) => value(`building${k}`)));
      assert.deepEqual(d.hero.slots, [1, 2, 3, 4, 5, 6, 7].map((k) => [value(`slot_army_id${k}`), value(`slot_army_amount${k}`)]));
      // Going out of sight keeps the game at once: the save is written again in the hidden edge's frame.
      const kept = await saveByHiding(page, { forget: true, untilWritten: false });
      assert.ok(kept, 'the hidden page saved the game');
      for (const key of ['level', 'gold', 'building1', 'slot_army_amount1'])
        assert.equal(kept.match(new RegExp(`^${key}=(.*)$`, 'm'))[1], saved.match(new RegExp(`^${key}=(.*)$`, 'm'))[1], key);
      // Android's back button steps back through the page's history: on the map, the Back key asks to quit.
      await page.evaluate(() => history.back());
      await waitFor(page, 'the exit question', (s) => (s.kinds.message_yes_no || 0) === 1);
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    // The state dump a journal's script replays to, headless, in a folder of its own.
    function replayedHeadless(script) {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-journal-'));
      try {
        fs.writeFileSync(path.join(folder, 'journal.txt'), script);
        execFileSync(binary, ['--headless', '--script', path.join(folder, 'journal.txt'), '--dump',
          path.join(folder, 'dump.json')], { stdio: ['ignore', 'inherit', 'inherit'] });
        return JSON.parse(fs.readFileSync(path.join(folder, 'dump.json'), 'utf8'));
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    }
    // A resumed page against its journal's replay: what a still map keeps.
    function sameStillMap(page, replayed) {
      for (const field of ['scene', 'view', 'game_data', 'hero', 'castle', 'neutrals', 'locations', 'battle'])
        assert.deepEqual(page[field], replayed[field], `the resumed page differs in ${field}`);
    }

    // Removes the resume journal a page left: Continue then plays the saved game, as these cases want.
    async function forgetJournal() {
      const { page } = await open();
      await forgetStoredJournal(page);
      await page.close();
    }

    test('a page closed in the middle of play continues from its journal to where it stood, as the journal replays headless', { timeout: 120000 }, async () => {
      await forgetJournal();
      {
        const { page } = await open();
        let d = await dump(page);
        await tapScene(page, d.view.w / 2, d.view.h * 0.7);  // continue the saved game
        d = await waitForTheContinuedWorld(page);
        await tapScene(page, 560, 330);  // open ground
        await waitFor(page, 'the hero at rest', (s) => s.hero.target === null && s.hero.x === s.hero.target_x && s.hero.y === s.hero.target_y);
        await framesPass(page, 40);
        await page.close();  // no quit: the page is gone as when the browser ends it
      }
      const { page, messages } = await open();
      // The journal as the page kept it, under one key for its head and one for each second after it.
      const journal = await storedJournal(page);
      assert.match(journal, /^[0-9a-f]{8} small-kingdom resume journal /);
      const script = journalScript(journal);
      let d = await dump(page);
      assert.equal(d.menu.continue.alpha, 1, 'Continue is offered');
      await tapScene(page, d.view.w / 2, d.view.h * 0.7);
      d = await waitFor(page, 'the resumed world', (s) => s.scene === 'main_map');
      const replayed = replayedHeadless(script);
      // The page plays on after its resume: what a still map keeps is compared.
      sameStillMap(d, replayed);
      assert.ok(d.frame >= replayed.frame, 'the page resumed at the journal\'s last frame and played on');
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    test('a browser killed with SIGKILL in the middle of play continues from its journal', { timeout: 180000 }, async (t) => {
      // A browser of its own on a profile that outlives it; chromium's process is this test's to kill.
      if (engine.name !== 'chromium') return t.skip(`${engine.name}: the kill of the browser's process plays in chromium alone`);
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-killed-'));
      const launchOn = () => launch({ ...engine, launch: () => puppeteer.launch({
        executablePath: process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim(),
        headless: true, userDataDir: profile,
        args: ['--no-first-run', '--disable-background-networking', '--enable-unsafe-swiftshader',
          `--user-data-dir=${profile}`, ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
      }) });
      try {
        const first = await launchOn();
        const { page } = await openGame(first, server.url);
        await firstScreen(page);
        const tour = fs.readFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), 'utf8');
        await page.evaluate((text) => localStorage.setItem('small-kingdom/qor.dat', text), tour);
        await page.reload({ waitUntil: 'load' });
        await firstScreen(page);
        let d = await dump(page);
        await tapScene(page, d.view.w / 2, d.view.h * 0.7);
        await waitForTheContinuedWorld(page);
        await tapScene(page, 560, 330);  // open ground
        await waitFor(page, 'the hero at rest', (s) => s.hero.target === null && s.hero.x === s.hero.target_x && s.hero.y === s.hero.target_y);
        // Some seconds of play, for the browser to have put the journal's keys on its disk, and most of one
        // more: the kill comes late in a second whose play is not on the disk yet.
        await framesPass(page, 262);
        const { frame: killedAt, fps } = await dump(page);
        first.process().kill('SIGKILL');
        await new Promise((done) => (first.process().exitCode !== null || first.process().signalCode ? done() : first.process().once('exit', done)));

        const second = await launchOn();
        try {
          const again = await openGame(second, server.url);
          await firstScreen(again.page);
          const journal = await storedJournal(again.page);
          assert.match(journal, /^[0-9a-f]{8} small-kingdom resume journal /, 'the journal outlived the kill');
          const script = journalScript(journal);
          d = await dump(again.page);
          assert.equal(d.menu.continue.alpha, 1, 'Continue is offered');
          await tapScene(again.page, d.view.w / 2, d.view.h * 0.7);
          d = await waitFor(again.page, 'the resumed world', (s) => s.scene === 'main_map');
          const replayed = replayedHeadless(script);
          sameStillMap(d, replayed);
          // The journal reaches the storage once a second of play (at the first frame past it), each append
          // committed with strict durability on its own: a kill loses at most that second, a frame and the
          // commit's few milliseconds. The frame is read a moment before the kill, so a frame or two more may
          // have reached the disk.
          const lostMs = ((killedAt - replayed.frame) * 1000) / fps;
          assert.ok(replayed.frame > 0 && replayed.frame <= killedAt + 2, `the journal held ${replayed.frame} frames`);
          assert.ok(lostMs <= 1000 + 1000 / fps + 50, `the kill lost ${lostMs} ms of play`);
          t.diagnostic(`killed at frame ${killedAt}; the journal on the disk held ${replayed.frame} frames (${lostMs} ms lost)`);
          await again.page.close();
        } finally {
          await second.close();
        }
      } finally {
        fs.rmSync(profile, { recursive: true, force: true });
      }
    });

    // The resume journal of a long stay on the map (a walk, then 40000 frames at rest) from the tour's
    // saved game, on the page's display, played by the desktop game headless.
    function longStayJournal(display, density) {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-long-journal-'));
      try {
        fs.copyFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), path.join(folder, 'qor.dat'));
        fs.writeFileSync(path.join(folder, 'play.txt'), 'frames 30\nscene_press 560 330\nframes 1\nrelease\nframes 40000\n');
        execFileSync(binary, ['--headless', '--display', display, '--density', String(density), '--start', 'continue',
          '--seed', '3', '--save-dir', folder, '--script', path.join(folder, 'play.txt')], { stdio: 'ignore' });
        return fs.readFileSync(path.join(folder, 'resume.journal'), 'utf8');
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    }

    test('a long journal\'s Continue shows a moving bar, keeps the page answering, and lets a press and Back while it shows go', { timeout: 180000 }, async (t) => {
      if (engine.name !== 'chromium') return t.skip(`${engine.name}: the replay's slices are timed in chromium alone`);
      // The saved game the suite's earlier cases left goes back in place at the end.
      const { page: first } = await open();
      const before = await first.evaluate(() => window.kingdom.stored('qor.dat'));
      const head = (await first.evaluate(() => window.kingdom.report())).split('\n')[0];
      const journal = longStayJournal(head.match(/--display (\S+)/)[1], head.match(/--density (\S+)/)[1]);
      const tour = fs.readFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), 'utf8');
      await forgetStoredJournal(first);
      await first.close();
      // Planted where an older build kept them, in localStorage (from a page of the site that is not the
      // game's), which the next page brings into its store.
      const planter = browser.engine.page(await browser.newPage());
      await planter.goto(`${server.url}fonts/LICENSE-DejaVu.txt`);
      await planter.evaluate((save, text) => {
        localStorage.setItem('small-kingdom/qor.dat', save);
        localStorage.setItem('small-kingdom/resume.journal/0', text);
      }, tour, journal);
      await planter.close();
      const { page, messages } = await open();
      let d = await dump(page);
      assert.equal(d.menu.continue.alpha, 1, 'Continue is offered');
      const at = await page.evaluate((x, y) => window.kingdom.sceneToPage(x, y), d.view.w / 2, d.view.h * 0.7);
      // A phone's processor, four times slower: the replay takes a second or so, and shows its bar.
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.touchscreen.tap(at.x, at.y);
      await waitFor(page, 'the replay', (s) => s.resuming);
      // A finger put down as the replay goes and lifted after it, and Back (the phone's button) on its way.
      const ground = await page.evaluate((x, y) => window.kingdom.sceneToPage(x, y), 900, 420);
      await page.mouse.move(ground.x, ground.y);
      await page.mouse.down();
      await page.evaluate(() => history.back());
      // The card's bar, read on the page's animation frames: the page draws while the replay goes on.
      const shares = await page.evaluate(() => new Promise((done) => {
        const seen = [], until = performance.now() + 20000;
        const look = () => {
          const card = document.getElementById('loading');
          if (!card.hidden) seen.push(new DOMMatrix(getComputedStyle(document.getElementById('loading-fill')).transform).a);
          if ((seen.length && card.hidden) || performance.now() > until) return done(seen);
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      }));
      assert.ok(shares.length >= 3, `the bar showed on ${shares.length} animation frames of the replay`);
      assert.ok(shares[shares.length - 1] > shares[0], `the bar did not move: ${shares.join(', ')}`);
      d = await waitFor(page, 'the resumed world', (s) => s.scene === 'main_map' && !s.resuming);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await page.mouse.up();
      await framesPass(page, 30);
      d = await dump(page);
      assert.equal(kind(d, 'message_yes_no'), 0, 'Back while the bar showed asked to quit');
      assert.ok(await page.evaluate(() => window.kingdom.running), 'the page stopped');
      const replayed = replayedHeadless(journalScript(journal));
      // The hero stands where the journal left him: the press let go after the bar made him walk nowhere.
      sameStillMap(d, replayed);
      assert.ok(d.frame >= replayed.frame);
      const slices = await page.evaluate(() => window.kingdom.workSlices(4096));
      assert.ok(slices.length > 1, `the replay ran in ${slices.length} task(s)`);
      assert.deepEqual(errors(messages), []);
      await forgetStoredJournal(page);
      if (before === null) await page.evaluate(() => { window.kingdom.forget('qor.dat'); return window.kingdom.written(); });
      await page.close();
      if (before !== null) {
        const restorer = browser.engine.page(await browser.newPage());
        await restorer.goto(`${server.url}fonts/LICENSE-DejaVu.txt`);
        await restorer.evaluate((save) => localStorage.setItem('small-kingdom/qor.dat', save), before);
        await restorer.close();
      }
      // The next page brings the saved game back into its store.
      const { page: after } = await open();
      assert.equal(await after.evaluate(() => window.kingdom.stored('qor.dat')), before);
      await forgetStoredJournal(after);
      await after.close();
    });

    test('kingdom.report() downloads a problem report that replays headless to the page\'s state', { timeout: 120000 }, async () => {
      await forgetJournal();
      const { page, messages } = await open();
      let d = await dump(page);
      // The menu's link, small and high in the sky: a finger's target all the same.
      await tapScene(page, 240, 44);
      await tapScene(page, d.view.w / 2, d.view.h * 0.7);
      d = await waitForTheContinuedWorld(page);
      await tapScene(page, 508, 231);
      await framesPass(page, 40);
      // Taken within one task of the page, so that no frame runs between the two.
      const { report, web } = await page.evaluate(() => ({ report: window.kingdom.report(), web: window.kingdom.dump() }));
      assert.match(report, /^# kingdom: --seed \d+ --display 1599x720 --start menu --density 1\.7\d* --fresh-folder\n/);
      assert.match(report, /\nbegin qor\.dat\n\[[^]*\ngold=\d+\n[^]*\nend qor\.dat\n/, 'the save the page started from travels with it');
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-report-'));
      try {
        fs.writeFileSync(path.join(folder, 'report.txt'), report);
        execFileSync(binary, ['--headless', '--script', path.join(folder, 'report.txt'), '--dump',
          path.join(folder, 'dump.json')], { stdio: ['ignore', 'inherit', 'inherit'] });
        assert.deepEqual(web, JSON.parse(fs.readFileSync(path.join(folder, 'dump.json'), 'utf8')));
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    test('a hidden page runs no frames and draws nothing, and goes on when shown again', async () => {
      const { page, messages } = await open();
      // Hides or shows the page and returns the frame counts just before and just after, in one task.
      const setHidden = (hidden) => page.evaluate((h) => {
        const frame = () => window.kingdom.dump().frame;
        const before = frame();
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
        return [before, frame()];
      }, hidden);
      await framesPass(page, 3);
      const [before, after] = await setHidden(true);
      // Going out of sight runs one frame at once, with the background edge, for the game to save in.
      assert.equal(after, before + 1);
      await new Promise((r) => setTimeout(r, 500));
      assert.equal((await dump(page)).frame, after, 'no frame runs while hidden');
      await setHidden(false);
      await framesPass(page, 5);
      assert.deepEqual(errors(messages), []);
    });

    test('an upright phone shows "turn your phone" over the game', async (t) => {
      // The card is a phone's: the page tells one by its coarse pointer, which only chromium emulates.
      if (engine.name !== 'chromium') return t.skip(`${engine.name}: its automation has no phone (no coarse pointer), so no phone's card`);
      const { page, messages } = await openGame(browser, server.url,
        { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false });
      everything.push(messages);
      await firstScreen(page);
      const card = await page.evaluate(() => {
        const turn = document.getElementById('turn');
        return { shown: getComputedStyle(turn).display !== 'none', text: turn.innerText.trim() };
      });
      assert.deepEqual(card, { shown: true, text: 'turn your phone' });
      assert.deepEqual((await dump(page)).view, { x: 0, y: 0, w: 1599, h: 720, port_w: 1599, port_h: 720 },
        'the game is laid out in landscape all the same');
      assert.deepEqual(errors(messages), []);
    });

    // Two fingers at once, as each engine's automation gives them: chromium's touch points, Firefox's
    // pointer sources.
    function twoFingers(page, a, b) {
      if (engine.name === 'chromium') {
        let cdp = null;
        const touch = async (type, points) => {
          cdp = cdp || await page.createCDPSession();
          await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        };
        const first = { x: a.x, y: a.y, id: 1 }, second = { x: b.x, y: b.y, id: 2 }, moved = { ...second, x: b.x - 50, y: b.y - 50 };
        return {
          firstDown: () => touch('touchStart', [first]),
          secondDown: () => touch('touchStart', [first, second]),
          secondMove: () => touch('touchMove', [first, moved]),
          secondUp: () => touch('touchEnd', [moved]),
          firstUp: () => touch('touchEnd', [first]),
          // A CDP session left open outlives its page and breaks the browser's next new page.
          done: async () => { if (cdp) await cdp.detach(); },
        };
      }
      const f = page.touchscreen;
      return {
        firstDown: () => f.touchStart(a.x, a.y),
        secondDown: () => f.second.start(b.x, b.y),
        secondMove: () => f.second.move(b.x - 50, b.y - 50),
        secondUp: () => f.second.end(),
        firstUp: () => f.touchEnd(),
        done: async () => {},
      };
    }

    test('the first finger is the pointer: a second one neither moves nor releases it', async (t) => {
      if (engine.name === 'webkit') return t.skip('webkit: its WebDriver has no second finger (touch arrives as the mouse)');
      const { page, messages } = await open('?record=1');
      const a = await page.evaluate(() => window.kingdom.sceneToPage(100, 100));
      const b = await page.evaluate(() => window.kingdom.sceneToPage(900, 500));
      const fingers = twoFingers(page, a, b);
      await fingers.firstDown();
      await framesPass(page, 2);
      await fingers.secondDown();
      await framesPass(page, 2);
      await fingers.secondMove();
      await framesPass(page, 2);
      await fingers.secondUp();  // the second finger lifts
      await framesPass(page, 2);
      // What the game saw so far: the first finger's press, where it went down, and nothing of the second.
      const recording = await page.evaluate(() => window.kingdom.finishRecording());
      const lines = recording.split('\n').filter((l) => /^(press|move|release)/.test(l));
      assert.equal(lines.length, 1, recording);
      const [word, x, y] = lines[0].split(' ');
      assert.equal(word, 'press');
      assert.ok(Math.abs(x - 100) < 0.5 && Math.abs(y - 100) < 0.5, lines[0]);
      await fingers.firstUp();
      await framesPass(page, 2);
      await fingers.done();
      assert.deepEqual(errors(messages), []);
    });

    // The page may go full screen, lock its orientation, change size or flip out of sight and back between
    // a finger's press and its release: the game still takes the tap, here New Game's, which plays the intro
    // or, over a save that an earlier case left, asks first.
    test('a tap is taken whatever the page does between its press and its release', { timeout: 180000 }, async (t) => {
      if (engine.name !== 'chromium') return t.skip(`${engine.name}: its automation cannot hold a finger down through a page change`);
      const flip = (page) => page.evaluate(() => {
        for (const h of [true, false]) {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        }
      });
      const changes = {
        'full screen': (page) => page.evaluate(() => document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => 'in', (e) => e.name)),
        'the landscape lock': (page) => page.evaluate(() => screen.orientation.lock('landscape').then(() => 'locked', (e) => e.name)),
        'a resize': (page) => page.setViewport({ width: 915, height: 360, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true }),
        'a visibility flip': flip,
        'a cancelled touch': (page) => page.evaluate(() => {
          // What chromium does to a touch that the page's going full screen interrupts.
          const canvas = document.getElementById('game');
          canvas.dispatchEvent(new PointerEvent('pointercancel', { pointerId: window.heldPointer, pointerType: 'touch', bubbles: true }));
        }),
      };
      changes['all of them'] = async (page) => {
        for (const [name, change] of Object.entries(changes)) if (name !== 'all of them') await change(page);
      };
      for (const [name, change] of Object.entries(changes)) {
        const { page, messages } = await open('?record=1');
        const d = await dump(page);
        const p = await page.evaluate((x, y) => window.kingdom.sceneToPage(x, y), d.view.w / 2, d.view.h * 0.9);
        await page.evaluate(() => document.getElementById('game').addEventListener('pointerdown', (e) => { window.heldPointer = e.pointerId; }, { once: true }));
        const cdp = await page.createCDPSession();
        const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
        await framesPass(page, 2);
        await change(page);
        await framesPass(page, 2);
        // The finger lifts where it went down on the glass, whatever moved under it.
        await touch('touchEnd', [{ x: p.x, y: p.y, id: 1 }]);
        const taken = await waitFor(page, `New Game's tap after ${name}`, (s) => kind(s, 'intro') + kind(s, 'message_yes_no') > 0, 15000).then(() => true, () => false);
        const recording = await page.evaluate(() => window.kingdom.finishRecording());
        await cdp.detach();
        assert.ok(taken, `${name}: the tap was lost; the game saw ${recording.split('\n').filter((l) => /^(press|move|release)/.test(l)).join(', ')}`);
        assert.deepEqual(errors(messages), [], name);
        await page.close();
      }
    });

    test('Escape in the menu ends the game at once, and the page says it is closed', async () => {
      const { page, messages } = await open();
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 10000 });
      const frame = (await dump(page)).frame;
      await new Promise((r) => setTimeout(r, 300));
      assert.equal((await dump(page)).frame, frame, 'no frame runs once the game has ended');
      assert.deepEqual(errors(messages), []);
    });

    test('the page reloads offline from its service worker', { timeout: 120000 }, async () => {
      const { page, messages } = await open();
      // The offline copy starts once the first screen shows and fetches the whole site: on a busy machine
      // that may take a while. Polled, as one long wait in the page outlasts WebDriver's script timeout.
      // The worker serves the pages opened after it: this one, opened again.
      assert.ok(await workerActive(page, 90000), 'the offline copy was made');
      if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
        await page.reload({ waitUntil: 'load' });
        await firstScreen(page);
      }
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
      // Every file of the site is in the versioned cache.
      const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n === `small-kingdom-${KingdomSite.version}`));
        const missing = [];
        for (const f of KingdomSite.files) if (!(await cache.match(f))) missing.push(f);
        return { names, missing };
      });
      assert.deepEqual(cached.missing, []);
      // Offline in every engine alike: the page is left (so that nothing of it is still loading; Firefox
      // would say so of a picture cut short), the site's server is gone, and the page is opened again. The
      // server comes back on the same port (the same origin) for the tests after.
      const url = await page.url();
      await page.goto('about:blank');
      await server.stop();
      try {
        await page.goto(url, { waitUntil: 'load' });
        await firstScreen(page);
        const d = await dump(page);
        assert.equal(d.scene, 'menu');
        await framesPass(page, 5);
      } finally {
        server = await serve(site, server.port);
      }
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    test('a second tab says the game is open elsewhere, and plays once the first one closes', { timeout: 120000 }, async () => {
      const first = await open();
      const second = await openGame(browser, server.url);
      everything.push(second.messages);
      await second.page.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 20000 });
      assert.equal(await second.page.evaluate(() => window.kingdom.running), false, 'the second game does not start');
      await first.page.close();
      await firstScreen(second.page);
      assert.equal((await dump(second.page)).scene, 'menu');
      await second.page.close();
      assert.deepEqual(errors(first.messages.concat(second.messages)), []);
    });

    test('a damaged picture is refused with the line of a missing one and never drawn', { timeout: 120000 }, async () => {
      // A copy of the site, served apart: the menu's sound button with one byte of its middle changed (a
      // picture the browser may still decode), and its new-game button gone.
      const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-site-'));
      fs.cpSync(site, copy, { recursive: true });
      const served = (name) => ['webp', 'png'].map((f) => path.join(copy, 'assets', `${name}.${f}`)).find((f) => fs.existsSync(f));
      const damaged = served('spr_sound');
      const bytes = fs.readFileSync(damaged);
      bytes[bytes.length >> 1] ^= 0x10;
      fs.writeFileSync(damaged, bytes);
      fs.rmSync(served('spr_new_game'));
      const other = await serve(copy);
      try {
        const { page, messages } = await openGame(browser, other.url);
        const said = (name) => messages.some((m) => m.text.startsWith(`Small Kingdom: the picture ${name} did not load (`));
        for (let waited = 0; !(said('spr_sound') && said('spr_new_game')); waited += 100) {
          assert.ok(waited < 30000, `the page did not refuse both: ${JSON.stringify(messages)}`);
          await page.evaluate(() => 0);  // WebKit's console is heard when the page is looked at
          await new Promise((r) => setTimeout(r, 100));
        }
        await framesPass(page, 10);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('kingdom-first-screen').length), 0,
          'a screen without its pictures is never shown as complete');
        await page.close();
      } finally {
        await other.stop();
        fs.rmSync(copy, { recursive: true, force: true });
      }
    });

    // Both phones, the 6.1-inch Android and the iPhone-sized one, each held with its notch to one side (47 CSS
    // px at each side, 21 at the bottom for the home bar) and without one; the notched ones' shots go to the
    // README.
    const android = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
    const iphone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
    const notch = { left: 47, top: 0, right: 47, bottom: 21 }, none = { left: 0, top: 0, right: 0, bottom: 0 };
    for (const notched of [
      { name: '915 x 412 phone with a notch', shots: 'notch', viewport: android, insets: notch },
      { name: '844 x 390 phone with a notch', shots: 'notch-iphone', viewport: iphone, insets: notch },
      { name: '915 x 412 phone', shots: null, viewport: android, insets: none },
      { name: '844 x 390 phone', shots: null, viewport: iphone, insets: none },
    ]) test(`on the ${notched.name} the game keeps its controls in the safe area: menu, map, castle view, battle`, { timeout: 180000 }, async (t) => {
      // The notch is the page's own stand-in (?insets), alike in every engine: one engine shows it.
      if (engine.name !== 'chromium') return t.skip(`${engine.name}: the safe area's stand-in plays in chromium alone`);
      const { insets } = notched;
      const tour = fs.readFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), 'utf8');
      await forgetJournal();
      {
        const first = await open('', notched.viewport);
        await first.page.evaluate((text) => localStorage.setItem('small-kingdom/qor.dat', text), tour);
        await first.page.close();
      }
      const { page, messages } = await open(`?seed=3&insets=${insets.left},${insets.top},${insets.right},${insets.bottom}`, notched.viewport);
      const { width, height } = notched.viewport;
      const safe = { left: insets.left, top: insets.top, right: width - insets.right, bottom: height - insets.bottom };
      const inside = async (what, x, y, view) => {
        const p = await page.evaluate((sx, sy, v) => window.kingdom.sceneToPage(sx, sy, v), x, y, view);
        assert.ok(p.x >= safe.left - 0.5 && p.x <= safe.right + 0.5 && p.y >= safe.top - 0.5 && p.y <= safe.bottom + 0.5,
          `${what} at ${p.x.toFixed(1)}, ${p.y.toFixed(1)} CSS px lies outside the safe area`);
      };
      const shot = async (name) => {
        await page.waitForFunction(() => window.kingdom.picturesLoading() === 0, { timeout: 30000 });
        await framesPass(page, 4);
        if (notched.shots) await page.screenshot({ path: path.join(screens, shotName(`${notched.shots}-${name}`)) });
      };
      let d = await dump(page);
      assert.equal(d.menu.continue.alpha, 1);
      await shot('menu');
      await tapScene(page, d.view.w / 2, (d.view.h - insets.bottom * 720 / height) * 0.7);  // continue
      d = await waitForTheContinuedWorld(page);
      await framesPass(page, 3);
      d = await dump(page);
      // The map's sound button, its picture 56 units square, clear of the notch.
      assert.ok(d.map_sound && d.map_sound.visible, 'the map has its sound button');
      await inside('the sound button', d.map_sound.x + 28, d.map_sound.y - 28);
      await shot('map');
      const playing = d.music_playing;
      await tapScene(page, d.map_sound.x, d.map_sound.y);
      d = await dump(page);
      assert.equal(d.music_playing, !playing, 'a tap on the map sound button switches the music');
      assert.equal(d.map_sound.frame, d.music_playing ? 0 : 1);

      await tapScene(page, 100, 100);  // the castle
      await waitFor(page, 'the castle view', (s) => kind(s, 'castle_ctr') > 0);
      await framesPass(page, 2);
      d = await dump(page);
      assert.equal(d.map_sound.visible, false, 'no sound button over the castle view');
      // The 640 x 480 view, its army strip and exit at the bottom, stands in the safe area whole.
      await inside("the castle view's top-left corner", 0, 0, d.view);
      await inside("the castle view's bottom-right corner", 640, 480, d.view);
      await shot('castle');
      // Back leaves the castle view through its exit.
      await page.evaluate(() => history.back());
      d = await waitFor(page, 'the map again', (s) => kind(s, 'castle_ctr') === 0);
      assert.equal(kind(d, 'message_yes_no'), 0, 'Back left the castle view without asking to quit');
      await framesPass(page, 40);  // the hero walks nowhere: the castle view left it standing

      d = await dump(page);
      const party = d.neutrals.find((n) => n.neutralID === 1);
      await tapScene(page, party.x, party.y);
      d = await waitFor(page, 'the battle', (s) => s.battle !== null, 60000);
      d = await waitFor(page, "the player's turn", playersTurn);
      await inside("the battle's magic book", d.battle.x + 10, d.battle.y + 470, d.view);
      await inside("the battle's bottom-right corner", d.battle.x + 640, d.battle.y + 480, d.view);
      await shot('battle');
      // The auto-battle button, a 64-unit picture, clear of the notch; a finger's tap lights it and the
      // game plays the player's turns, the enemy's as ever, to the banner, which waits for the player.
      const button = d.battle.auto_button;
      assert.ok(button && button.visible, 'the battle has its auto-battle button');
      await inside('the auto-battle button', button.x - 32, button.y - 32, d.view);
      await inside('the auto-battle button', button.x + 32, button.y + 32, d.view);
      assert.equal(d.battle.auto, false);
      await tapScene(page, button.x, button.y);
      d = await waitFor(page, 'the lit auto-battle button', (s) => s.battle && s.battle.auto === true);
      await shot('battle-auto');
      d = await waitFor(page, 'the battle played by auto to its banner',
        (s) => s.battle && s.battle.banner && s.battle.banner.visible, 120000);
      await framesPass(page, 30);
      d = await dump(page);
      assert.ok(d.battle && d.battle.banner && d.battle.banner.visible, 'the banner waits for the player');
      assert.deepEqual(errors(messages), []);
      await page.close();
    });

    storeCases(engine, {
      browser: () => browser, url: () => server.url, open, screens, shotName, everything,
    });

    // The pages of the suite share a profile and play on several displays: a journal left on one display is
    // set aside on another, as it must be, and the page says so.
    const setAside = /^kingdom: play since the last save was not restored: its journal was played on a /;
    test('no page said anything on the console but the analytics lines and journals set aside', () => {
      const said = everything.flat().filter((m) => !m.text.startsWith('Small Kingdom analytics:') && !browserNote(m) &&
        !setAside.test(m.text));
      assert.deepEqual(said, []);
    });
  });
}

// One GET with the Accept-Encoding given; resolves to the response's headers and its body as sent.
function get(url, accept) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': accept } }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}
const unpack = (coding, body) => (coding === 'br' ? zlib.brotliDecompressSync(body) : coding === 'gzip' ? zlib.gunzipSync(body) : body);

// As a static host serves the build's precompressed copies: Brotli to a browser that takes it, gzip to
// one that takes only gzip (or refuses Brotli with q=0), the file itself to one that takes neither; a
// Brotli copy older than its file is never sent. Whatever is sent unpacks to the file.
test('the server sends what compresses as Brotli, gzip or itself, as the browser takes it', async () => {
  const stale = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-serve-'));
  fs.writeFileSync(path.join(stale, 'old.js'), 'const now = 2;\n');
  fs.writeFileSync(path.join(stale, 'old.js.br'), zlib.brotliCompressSync('const then = 1;\n'));
  // The copy an hour older than its file: the build made it from the file before this one.
  const now = Date.now() / 1000;
  fs.utimesSync(path.join(stale, 'old.js'), now, now);
  fs.utimesSync(path.join(stale, 'old.js.br'), now - 3600, now - 3600);
  const servers = [await serve(), await serve(stale)];
  try {
    const cases = [
      [servers[0], site, 'kingdom.wasm', 'gzip, deflate, br', 'br'],
      [servers[0], site, 'kingdom.wasm', 'gzip, br;q=0', 'gzip'],
      [servers[0], site, 'kingdom.wasm', 'identity', undefined],
      [servers[0], site, 'index.html', 'br', 'br'],
      [servers[0], site, 'fonts/DejaVuSans-Bold.woff2', 'br, gzip', undefined],
      [servers[1], stale, 'old.js', 'br, gzip', 'gzip'],
    ];
    for (const [server, folder, file, accept, coding] of cases) {
      const r = await get(server.url + (file === 'index.html' ? '' : file), accept);
      assert.equal(r.headers['content-encoding'], coding, `${file} for "${accept}"`);
      assert.ok(unpack(coding, r.body).equals(fs.readFileSync(path.join(folder, file))), `${file} for "${accept}" unpacks to the file`);
    }
  } finally {
    for (const server of servers) await server.stop();
    fs.rmSync(stale, { recursive: true, force: true });
  }
});

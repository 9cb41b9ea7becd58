'use strict';
// The web game's performance in headless chromium on this machine (WebGL 2 on SwiftShader, so painting
// runs on the CPU): bytes downloaded for the first screen and in all, time to the first drawn frame, the
// frame costs and the game's pace on the map with the hero walking and in a battle of 14 stacks (also
// with a slow GPU, and with a processor four times slower), the long tasks, the page's memory and the
// textures' peak. Lighthouse's audit is lighthouse.js beside it.
//   node bench/web/run.js            (after scripts/kingdom.sh web has built build-web/site, or the test
//                                     command; uses tests/web's puppeteer-core)
//   node bench/web/run.js --continue  (only the Continue of half an hour of play on the slow processor:
//                                     the figures a change to the resume compares, run after run)

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, openGame, firstScreen, root, site } = require('../../tests/web/browser.js');
const { dump, waitFor, waitForTheContinuedWorld, tapScene, framesPass } = require('../../tests/web/game.js');

const saved = fs.readFileSync(path.join(root, 'docs', 'screens', 'tour', 'qor.dat'), 'utf8');
const { execFileSync } = require('node:child_process');
const os = require('node:os');
const binary = path.resolve(process.env.KINGDOM_BINARY || path.join(root, 'build', 'kingdom'));

// The tour's saved game planted for Continue, with no resume journal of an earlier page in its way. It
// is planted where a page of an older build kept it, in localStorage, which the next page brings over into
// its store before its game starts; the journal the page keeps in its store goes at once.
const plant = async (text) => {
  for (const k of Object.keys(localStorage)) if (k.startsWith('small-kingdom/resume.journal/')) localStorage.removeItem(k);
  for (let n = 0; window.kingdom.stored(`resume.journal/${n}`) !== null; ++n) window.kingdom.forget(`resume.journal/${n}`);
  await window.kingdom.written();
  localStorage.setItem('small-kingdom/qor.dat', text);
};

// The resume journal of half an hour of busy play (taps and drags all over the display every second or
// so) from the tour's saved game, on the page's display, played by the desktop game headless.
function halfAnHourJournal(display, density) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-bench-journal-'));
  try {
    fs.writeFileSync(path.join(folder, 'qor.dat'), saved);
    let random = 11;
    const next = () => (random = (random * 1103515245 + 12345) % 2147483648) / 2147483648;
    const [w, h] = display.split('x').map(Number);
    let script = '';
    for (let frames = 0; frames < 30 * 60 * 30;) {
      const wait = 1 + Math.floor(next() * 40);
      script += `press ${(next() * w).toFixed(3)} ${(next() * h).toFixed(3)}\nframes 1\nrelease\nframes ${wait}\n`;
      frames += 1 + wait;
    }
    fs.writeFileSync(path.join(folder, 'play.txt'), script);
    execFileSync(binary, ['--headless', '--display', display, '--density', String(density), '--start', 'continue',
      '--seed', '3', '--save-dir', folder, '--script', path.join(folder, 'play.txt')], { stdio: 'ignore' });
    return fs.readFileSync(path.join(folder, 'resume.journal'), 'utf8');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const mib = (n) => `${(n / 1048576).toFixed(1)} MiB`;

// Every file of the site, as stored and as the server sends it to a browser that takes Brotli: the build's
// Brotli copy (name.br) where there is one, else gzip for what compresses.
function siteBytes() {
  let raw = 0, sent = 0;
  const compressed = new Set(['.wasm', '.js', '.html', '.webmanifest', '.txt']);
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir)) {
      const p = path.join(dir, name);
      if (fs.statSync(p).isDirectory()) { walk(p); continue; }
      if (p.endsWith('.br')) continue;
      const bytes = fs.readFileSync(p);
      raw += bytes.length;
      if (fs.existsSync(p + '.br')) sent += fs.statSync(p + '.br').size;
      else sent += compressed.has(path.extname(p)) ? zlib.gzipSync(bytes, { level: 6 }).length : bytes.length;
    }
  };
  walk(site);
  return { raw, sent };
}

function stats(frames) {
  const of = (list) => {
    const sorted = list.map(([ms]) => ms).sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms`;
  };
  const painted = frames.filter(([, p]) => p);
  return `${of(frames)}; the ${painted.length} painted: ${painted.length ? of(painted) : '-'}`;
}

// The page with the tour's saved game (level 8, a full army), continued.
async function continued(browser, url) {
  const { page } = await openGame(browser, url);
  await page.evaluate(plant, saved);
  await page.reload({ waitUntil: 'load' });
  await firstScreen(page);
  const d = await dump(page);
  await tapScene(page, d.view.w / 2, d.view.h * 0.7);
  await waitForTheContinuedWorld(page);
  return page;
}

// Runs `frames` animation frames that ran the game; gives their costs and the game's own frames a second
// of wall time over them (more than the animation frames when late ones catch up).
async function sample(page, frames) {
  const before = await page.evaluate(() => [window.kingdom.framesRun(), window.kingdom.dump().frame, performance.now()]);
  await page.waitForFunction((n) => window.kingdom.framesRun() >= n, { timeout: 180000, polling: 100 }, before[0] + frames);
  const after = await page.evaluate(() => [window.kingdom.dump().frame, performance.now()]);
  const costs = await page.evaluate((n) => window.kingdom.frameCosts(n), frames);
  costs.gameFps = ((after[0] - before[1]) * 1000) / (after[1] - before[2]);
  return costs;
}

async function mapWalk(page) {
  // Back and forth between the two locations of the castle's screen that the saved game's level opens,
  // so that the hero walks through all 300 frames.
  const d = await dump(page);
  const v = d.view;
  const open = d.locations.filter((l) => l.level_required <= d.game_data.level && l.x > v.x && l.x < v.x + v.w - 120 && l.y > v.y && l.y < v.y + v.h - 100);
  const corners = open.slice(0, 2).reverse().map((l) => [l.x + 50, l.y + 45]);
  // A small view may show one such location or none: the hero then walks between it (or a point a
  // quarter of the view away) and where he stands.
  if (corners.length === 0) corners.push([Math.min(d.hero.x + v.w / 4, v.x + v.w - 40), d.hero.y]);
  if (corners.length === 1) corners.push([d.hero.x, d.hero.y]);
  let walking = true, legs = 0;
  const walk = (async () => {
    while (walking) {
      const s = await dump(page);
      if (s.hero.x === s.hero.target_x && s.hero.y === s.hero.target_y) await tapScene(page, ...corners[legs++ % 2]);
      else await new Promise((r) => setTimeout(r, 50));
    }
  })();
  const costs = await sample(page, 300);
  walking = false;
  await walk;
  return { costs, legs };
}

async function battle(page) {
  let d = await dump(page);
  const v = d.view;
  // The party in view within the level with the most stacks (seven where the view shows one).
  const stacksOf = (n) => n.slots.filter(([, amount]) => amount > 0).length;
  const parties = d.neutrals.filter((n) => stacksOf(n) > 0 && n.level_required <= d.game_data.level &&
    n.x > v.x + 40 && n.x < v.x + v.w - 40 && n.y > v.y + 40 && n.y < v.y + v.h - 100).sort((a, b) => stacksOf(b) - stacksOf(a));
  if (!parties.length) throw new Error(`no party in view within the level (view ${JSON.stringify(v)})`);
  await tapScene(page, parties[0].x, parties[0].y);
  d = await waitFor(page, 'the battle', (s) => s.battle !== null, 120000);
  const stacks = d.battle.stacks.length;
  // The player attacks on every turn, so exchanges and their effects run while the frames are counted.
  let fighting = true;
  const fight = (async () => {
    while (fighting) {
      const s = await dump(page);
      if (!s.battle || s.battle.banner) break;
      const mine = typeof s.battle.active_army === 'string' && s.battle.active_army.startsWith('0:');
      const enemy = s.battle.stacks.find((x) => x.side === 1 && !x.tomb && x.amout_of_army > 0);
      if (mine && enemy) {
        await tapScene(page, enemy.x, enemy.y);
        await tapScene(page, s.battle.x + 280, s.battle.y + 340);
      } else {
        await new Promise((r) => setTimeout(r, 50));
      }
    }
  })();
  const costs = await sample(page, 300);
  fighting = false;
  await fight;
  return { costs, stacks };
}

async function memory(page) {
  return page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : Module.HEAP8.length,
    textures: window.kingdom.textureBytes(),
  }));
}

// Before the page's own code runs: the long main-thread tasks and the most the textures ever took, read
// every animation frame (the page's own peak where it keeps one).
function watch(page) {
  return page.evaluateOnNewDocument(() => {
    window.benchLongTasks = [];
    try {
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.benchLongTasks.push([e.startTime, e.duration]);
      }).observe({ type: 'longtask', buffered: true });
    } catch (_) { /* no long task timing */ }
    window.benchTexturePeak = 0;
    // The bench's own state dumps (the JSON of the whole game, many a second) are timed, so that the
    // tasks they lengthen are left out.
    window.benchDumps = [];
    let wrapped = false;
    const look = () => {
      if (window.kingdom && !wrapped) {
        wrapped = true;
        const dumpState = window.kingdom.dump;
        window.kingdom.dump = () => {
          const at = performance.now();
          try { return dumpState(); } finally { window.benchDumps.push([at, performance.now()]); }
        };
      }
      if (window.kingdom && window.kingdom.textureBytes) {
        const now = window.kingdom.textureBytesPeak ? window.kingdom.textureBytesPeak() : window.kingdom.textureBytes();
        window.benchTexturePeak = Math.max(window.benchTexturePeak, now);
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}
const texturePeak = (page) => page.evaluate(() => window.benchTexturePeak);
// The main thread's tasks over 50 ms since the menu first showed, but those that ran a dump for the bench,
// each with its cause as the page's own timings show it: the browser's audio start on the first touch,
// a frame's texture uploads, a game frame, a slice of the resume journal's replay (or, in a page that
// replays in one go, a task over half a second between `replay` = [from, to], the tap on Continue and the
// resumed map), or else the browser's own work.
// `phases`: [name, from] in order, the bench's steps, which each task is named with too.
const longTasksAfterMenu = (page, replay, phases) => page.evaluate((replay, phases) => {
  const menu = performance.getEntriesByName('kingdom-first-screen')[0].startTime;
  const overlaps = (at, ms, from, to) => from < at + ms && to > at;
  const dumping = (at, ms) => window.benchDumps.some(([from, to]) => overlaps(at, ms, from, to));
  const audio = performance.getEntriesByName('kingdom-audio-start');
  const frames = window.kingdom.frameCosts(1 << 16);
  const slices = window.kingdom.workSlices ? window.kingdom.workSlices(1 << 16) : [];
  const cause = (at, ms) => {
    if (audio.some((a) => overlaps(at, ms, a.startTime, a.startTime + a.duration) && a.duration > ms / 2))
      return "the browser's audio start on the first touch";
    const frame = frames.find(([cost, , start]) => overlaps(at, ms, start, start + cost));
    if (frame && frame[3] > ms / 2) return "a frame's texture uploads";
    const slice = slices.find(([start, cost]) => overlaps(at, ms, start, start + cost));
    if (slice && slice[1] > ms / 2) return "a slice of the resume journal's replay";
    if (replay && ms > 500 && at >= replay[0] && at <= replay[1]) return "the resume journal's replay";
    if (frame && frame[0] > ms / 2) return 'a game frame';
    return "the browser's own work outside the game's frames";
  };
  const phase = (at) => phases.filter(([, from]) => from <= at).map(([name]) => `, ${name}`).pop() || '';
  return window.benchLongTasks.filter(([at, ms]) => at >= menu && !dumping(at, ms)).map(([at, ms]) => [ms, cause(at, ms) + phase(at)]);
}, replay || null, phases || []);
// "none", or how many, the longest, and how many and the longest of each cause.
function longTaskFigure(long) {
  if (!long.length) return 'none (goal: none)';
  const causes = new Map();
  for (const [ms, cause] of long) causes.set(cause, [...(causes.get(cause) || []), ms]);
  const each = [...causes].map(([cause, list]) => `${list.length} ${cause} (longest ${Math.max(...list).toFixed(0)} ms)`);
  return `${long.length}, longest ${Math.max(...long.map(([ms]) => ms)).toFixed(0)} ms (goal: none): ${each.join('; ')}`;
}

// The slowest game frame of each of the bench's steps (`phases` as for the long tasks), from the page's
// own timings: its cost with the texture slices it uploaded first, beside the goal for a slow phone.
const slowestFrames = (page, phases) => page.evaluate((phases) => {
  const frames = window.kingdom.frameCosts(1 << 16);
  return phases.map(([name, from], i) => {
    const to = i + 1 < phases.length ? phases[i + 1][1] : Infinity;
    const within = frames.filter(([, , start]) => start >= from && start < to);
    const slowest = within.reduce((a, b) => (b[0] > a[0] ? b : a), [0, 0, 0, 0]);
    return [name, slowest[0], slowest[3], within.filter(([cost]) => cost > 50).length];
  });
}, phases);
function slowestFigure(slowest) {
  return slowest.map(([name, ms, uploads, over]) =>
    `${name} ${ms.toFixed(1)} ms (${uploads.toFixed(1)} of it uploads)${over ? `, ${over} over 50 ms` : ''}`).join('; ') +
    ' (goal: each under 50 ms)';
}

const fps = (costs) => `${costs.gameFps.toFixed(1)} game frames a second over ${costs.length} animation frames`;

const onlyContinue = process.argv.includes('--continue');

// The replay's slices between `from` and `to` (ms of the page's clock): "N slices, the longest X ms", or
// what a page that replays in one go says.
const replaySlices = (page, from, to) => page.evaluate((from, to) => {
  if (!window.kingdom.workSlices) return 'none: the replay is one task';
  const list = window.kingdom.workSlices(1 << 16).filter(([at]) => at >= from && at <= to);
  if (!list.length) return 'none';
  const longest = Math.max(...list.map(([, ms]) => ms));
  return `${list.length} slices, the longest ${longest.toFixed(1)} ms (goal: under 50 ms)`;
}, from, to);

(async () => {
  const server = await serve();
  const browser = await launch();
  const rows = [];
  try {
    if (!onlyContinue) {
      // First visit, fresh profile: every file the page had fetched by the time its first screen (the menu)
      // was complete, as compressed bodies on the wire.
      const page = await browser.newPage();
      await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true });
      const t0 = Date.now();
      await page.goto(server.url, { waitUntil: 'load' });
      await firstScreen(page);
      const firstWall = Date.now() - t0;
      const first = await page.evaluate(() => {
        const menu = performance.getEntriesByName('kingdom-first-screen')[0].startTime;
        const list = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= menu);
        return { menu, files: list.length, sent: list.reduce((n, r) => n + r.encodedBodySize, 0), unpacked: list.reduce((n, r) => n + r.decodedBodySize, 0),
          html: performance.getEntriesByType('navigation')[0].encodedBodySize };
      });
      rows.push(['first screen: the page downloads', `${kib(first.sent + first.html)} sent, ${kib(first.unpacked + first.html)} unpacked (${first.files + 1} files; goal: under 250 KiB sent)`]);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const all = siteBytes();
      rows.push(['in all (the offline copy: every file of the site)', `${mib(all.sent)} sent, ${mib(all.raw)} unpacked`]);
      rows.push(['time to the first drawn frame (menu)', `${first.menu.toFixed(0)} ms after navigation (${firstWall} ms wall)`]);
      const menuMemory = await memory(page);
      rows.push(['memory, menu', `JS heap ${mib(menuMemory.heap)}, WebAssembly ${mib(menuMemory.wasm)}, textures ${mib(menuMemory.textures)}`]);
      const formats = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        return gl ? gl.getSupportedExtensions().filter((e) => /compressed/.test(e)).join(', ') : '';
      });
      rows.push(['GPU-compressed texture formats offered', formats || 'none']);
      await page.close();

      for (const finish of [false, true]) {
        const query = finish ? '?seed=3&finish=1' : '?seed=3';
        const label = finish ? ' (with GPU finish: a slow GPU, SwiftShader rasterising on the CPU each frame)' : ' (game work and GL commands)';
        let p = await continued(browser, server.url + query);
        await framesPass(p, 30);
        const walk = await mapWalk(p);
        rows.push([`map frame, hero walking (${walk.legs} legs), 300 frames${label}`, `${stats(walk.costs)}; ${fps(walk.costs)}`]);
        const walkMemory = await memory(p);
        await p.close();
        p = await continued(browser, server.url + query);
        const b = await battle(p);
        rows.push([`battle frame, ${b.stacks} stacks fighting, 300 frames${label}`, `${stats(b.costs)}; ${fps(b.costs)}`]);
        if (finish) {
          const m = await memory(p);
          rows.push(['memory, after the map and a battle', `JS heap ${mib(Math.max(m.heap, walkMemory.heap))}, WebAssembly ${mib(m.wasm)}, textures ${mib(m.textures)}`]);
        }
        await p.close();
      }
    }

    // A phone's processor, four times slower (as Lighthouse's mobile profile): a continued game walks the
    // map and fights a battle; the long tasks once the menu shows and the textures' peak over it all.
    const phone = await browser.newPage();
    await watch(phone);
    await phone.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true });
    const cdp = await phone.createCDPSession();
    await phone.goto(server.url + '?seed=3', { waitUntil: 'load' });
    await phone.evaluate(plant, saved);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await phone.reload({ waitUntil: 'load' });
    await firstScreen(phone, 60000);
    let d = await dump(phone);
    const phases = [];
    const phase = async (name) => phases.push([name, await phone.evaluate(() => performance.now())]);
    if (!onlyContinue) {
      await phase('continuing');
      await tapScene(phone, d.view.w / 2, d.view.h * 0.7);
      await waitForTheContinuedWorld(phone, 120000);
      // The map shows once its pictures are there: the first frame painted after the world is read.
      const read = await phone.evaluate(() => performance.now());
      await phone.waitForFunction((at) => window.kingdom.frameCosts(64).some(([, painted, start]) => painted && start > at),
        { timeout: 60000, polling: 50 }, read);
      await phase('walking the map');
      const walk = await mapWalk(phone);
      await phase('fighting');
      const fight = await battle(phone);
      const long = await longTasksAfterMenu(phone, null, phases);
      rows.push(['processor 4x slower: map walk / battle', `${fps(walk.costs)} / ${fps(fight.costs)}`]);
      rows.push(['processor 4x slower: main-thread tasks over 50 ms once the menu shows (continue, map, battle)', longTaskFigure(long)]);
      // Continuing runs from the tap on Continue to the first frame of the walk: the release, the world's
      // first frame (the saved game read into it) and the frame that first shows the map; fighting begins
      // with the tap that opens the battle, and holds its first frame.
      rows.push(['processor 4x slower: the slowest game frame of each step', slowestFigure(await slowestFrames(phone, phases))]);
      rows.push(['textures at most, over that session (menu, map, battle)', mib(await texturePeak(phone))]);
    }

    // Continue after a kill at the end of half an hour of play, with the processor four times slower: the
    // journal played back in slices, the loading bar between them. Goals: under 3 s, no task over 50 ms.
    // A resume that fails is a figure too, and the rows above still print.
    try {
      // The page's own display and density, as its problem report's first line names them.
      const head = (await phone.evaluate(() => window.kingdom.report())).split('\n')[0];
      const journal = halfAnHourJournal(head.match(/--display (\S+)/)[1], head.match(/--density (\S+)/)[1]);
      const frames = journal.split('\n').filter((l) => / frames \d+$/.test(l)).reduce((n, l) => n + Number(l.split(' ').pop()), 0);
      await phone.evaluate(plant, saved);
      await phone.evaluate((j) => localStorage.setItem('small-kingdom/resume.journal/0', j), journal);
      await phone.reload({ waitUntil: 'load' });
      await firstScreen(phone, 60000);
      d = await dump(phone);
      const offered = d.menu.continue.alpha === 1;
      const p = await phone.evaluate((x, y) => window.kingdom.sceneToPage(x, y), d.view.w / 2, d.view.h * 0.7);
      const tapped = await phone.evaluate(() => performance.now());
      await phone.touchscreen.tap(p.x, p.y);
      // The replay's end, the resumed map shown: in a page that replays in one go, the end of the frame
      // that did it; in one that slices it, the end of its last slice, once a frame has run after it. It is
      // waited for in the page on its animation frames, not by dumps, which would take turns with the
      // slices and lengthen the replay they time.
      const firstFrameBack = await phone.waitForFunction((from) => {
        const frames = window.kingdom.frameCosts(256).filter(([, , start]) => start >= from);
        const whole = frames.find(([ms]) => ms > 500);
        if (whole) return whole[2] + whole[0];
        const slices = window.kingdom.workSlices ? window.kingdom.workSlices(1 << 16).filter(([at]) => at >= from) : [];
        if (!slices.length) return 0;
        const [at, ms] = slices[slices.length - 1];
        return frames.some(([, , start]) => start > at + ms) ? at + ms : 0;
      }, { polling: 'raf', timeout: 60000 }, tapped);
      const resumedAt = await firstFrameBack.jsonValue();
      const back = await dump(phone);
      if (back.scene !== 'main_map' || back.frame < frames || back.resuming)
        throw new Error(`the page did not resume the journal's ${frames} frames: ${JSON.stringify({ scene: back.scene, frame: back.frame })}`);
      const resumed = resumedAt - tapped;
      rows.push([`processor 4x slower: Continue of half an hour of play (${frames} frames, ${kib(journal.length)} of journal)`,
        offered && back ? `${resumed.toFixed(0)} ms from the tap to the resumed map shown (goal: under 3000 ms)` : 'not offered']);
      rows.push(['processor 4x slower: main-thread tasks over 50 ms once the menu shows, that Continue', longTaskFigure(await longTasksAfterMenu(phone, [tapped, resumedAt]))]);
      rows.push(['processor 4x slower: the replay of that Continue', await replaySlices(phone, tapped, resumedAt)]);
    } catch (e) {
      rows.push(['processor 4x slower: Continue of half an hour of play', `failed: ${e.message.split(';')[0]}`]);
    }
    await phone.close();
  } finally {
    await browser.close();
    server.stop();
  }
  console.log(`| measure (headless chromium, 915x412 at 2.625, this machine: ${site}) | figure |`);
  console.log('|---|---|');
  for (const [k, v] of rows) console.log(`| ${k} | ${v} |`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

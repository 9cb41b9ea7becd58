'use strict';
// What keeping the game costs the page, in headless chromium on this machine: the time to the first drawn
// frame of a first visit (a new profile each run; the page reads its store before the game starts), and
// the time from a save's frame to the moment its write is on the disk (a strict IndexedDB commit).
// Sites given together are run alternately, one run of each in turn, so that the machine's load falls on
// all alike; the figures are medians with their ranges.
//   node bench/web/store.js [runs]             (the site of build-web/site)
//   KINGDOM_SITES=old/site,new/site node bench/web/store.js 9

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { serve, openGame, firstScreen, chromiumOn, engines, site } = require('../../tests/web/browser.js');
const { newGameByTouch } = require('../../tests/web/game.js');

const runs = Number(process.argv[2] || 7);
const sites = (process.env.KINGDOM_SITES || site).split(',').map((s) => path.resolve(s));

const summary = (list) => {
  if (!list.length) return '-';
  const sorted = [...list].sort((a, b) => a - b);
  return `median ${sorted[sorted.length >> 1].toFixed(1)} ms (${sorted[0].toFixed(1)} to ${sorted[sorted.length - 1].toFixed(1)}, ${list.length} runs)`;
};

// One first visit: the menu's first frame, and where the page can tell it, a save's commit.
async function visit(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-bench-store-'));
  const browser = await chromiumOn(profile);
  browser.engine = engines[0];
  try {
    const { page } = await openGame(browser, url);
    await firstScreen(page, 60000);
    const menu = await page.evaluate(() => performance.getEntriesByName('kingdom-first-screen')[0].startTime);
    if (!(await page.evaluate(() => typeof window.kingdom.written === 'function'))) return { menu, commits: [] };
    // Into the world, where the game saves as the page goes out of sight.
    await newGameByTouch(page);
    const commits = await page.evaluate(async () => {
      const out = [];
      const hide = (h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      for (let i = 0; i < 5; ++i) {
        const start = performance.now();
        hide(true);
        hide(false);
        await window.kingdom.written();
        out.push(performance.now() - start);
        await new Promise((r) => setTimeout(r, 100));
      }
      return out;
    });
    return { menu, commits };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const servers = await Promise.all(sites.map((s) => serve(s)));
  const results = sites.map(() => ({ menu: [], commits: [] }));
  try {
    for (let r = 0; r < runs; ++r) {
      for (let i = 0; i < sites.length; ++i) {
        const v = await visit(servers[i].url);
        results[i].menu.push(v.menu);
        results[i].commits.push(...v.commits);
      }
    }
  } finally {
    await Promise.all(servers.map((s) => s.stop()));
  }
  console.log(`machine load: ${execFileSync('uptime').toString().trim()}`);
  sites.forEach((s, i) => {
    console.log(`${s}`);
    console.log(`  first visit, time to the menu's first frame: ${summary(results[i].menu)}`);
    console.log(`  a save's frame to its write on the disk:     ${summary(results[i].commits)}`);
  });
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

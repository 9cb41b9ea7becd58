'use strict';
// Lighthouse's mobile audit of the web game (its default profile: a mid-range phone, a 1.6 Mbit/s link
// with 150 ms of latency and a processor four times slower, all simulated), run a few times on a fresh
// profile each, in Debian's chromium: the performance score, Total Blocking Time, Time to Interactive,
// the main-thread tasks once the menu shows (as observed) and the long tasks of the simulated phone.
//   node bench/web/lighthouse.js [runs]   (after `npm ci` in bench/web; the site as for run.js)

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, site } = require('../../tests/web/browser.js');

const cli = path.join(__dirname, 'node_modules', 'lighthouse', 'cli', 'index.js');

function audit(url) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kingdom-lighthouse-'));
  const report = path.join(folder, 'report.json');
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  try {
    execFileSync(process.execPath, [cli, url, '--quiet', '--only-categories=performance', '--output=json',
      `--output-path=${report}`, `--chrome-flags=${flags.join(' ')}`],
    { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' }, stdio: ['ignore', 'ignore', 'inherit'] });
    return JSON.parse(fs.readFileSync(report, 'utf8'));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The figures of one report. The main thread's tasks are the trace's own, as the simulation lengthens
// them (four times, the phone's processor); "after the menu" counts from the first frame the game drew.
function figures(lhr) {
  const a = lhr.audits;
  const tasks = (a['main-thread-tasks'] && a['main-thread-tasks'].details.items) || [];
  const menuAt = (() => {
    const marks = (a['user-timings'] && a['user-timings'].details.items) || [];
    const m = marks.find((t) => t.name === 'kingdom-first-screen');
    return m ? m.startTime : null;
  })();
  const after = menuAt === null ? [] : tasks.filter((t) => t.startTime >= menuAt);
  const longest = (list) => list.reduce((m, t) => Math.max(m, t.duration), 0);
  const bytes = a['total-byte-weight'] ? a['total-byte-weight'].numericValue : 0;
  // The long tasks as the simulation of the slow phone sees them, on its own timeline.
  const simulated = (a['long-tasks'] && a['long-tasks'].details && a['long-tasks'].details.items) || [];
  return {
    score: lhr.categories.performance.score,
    tbt: a['total-blocking-time'].numericValue,
    tti: a.interactive.numericValue,
    fcp: a['first-contentful-paint'].numericValue,
    lcp: a['largest-contentful-paint'].numericValue,
    work: a['mainthread-work-breakdown'] ? a['mainthread-work-breakdown'].numericValue : 0,
    longTasks: tasks.filter((t) => t.duration > 50).length,
    longestAfterMenu: longest(after),
    longAfterMenu: after.filter((t) => t.duration > 50).length,
    menuAt,
    bytes,
    simulatedLong: simulated.length,
    simulatedLongest: longest(simulated),
  };
}

const median = (list) => {
  const s = [...list].sort((x, y) => x - y);
  return s[Math.floor(s.length / 2)];
};

(async () => {
  const runs = Number(process.argv[2] || 3);
  const server = await serve();
  const results = [];
  try {
    for (let i = 0; i < runs; ++i) results.push(figures(audit(server.url)));
  } finally {
    server.stop();
  }
  const ms = (n) => `${Math.round(n)} ms`;
  const row = (name, key, show) => `| ${name} | ${show(median(results.map((r) => r[key])))} | ${results.map((r) => show(r[key])).join(', ')} |`;
  console.log(`Lighthouse 12.2.3, mobile, ${runs} runs of ${site}`);
  console.log('| measure | median | runs |');
  console.log('|---|---|---|');
  console.log(row('performance score', 'score', (v) => v.toFixed(2)));
  console.log(row('Total Blocking Time', 'tbt', ms));
  console.log(row('Time to Interactive', 'tti', (v) => `${(v / 1000).toFixed(1)} s`));
  console.log(row('First Contentful Paint', 'fcp', (v) => `${(v / 1000).toFixed(1)} s`));
  console.log(row('Largest Contentful Paint', 'lcp', (v) => `${(v / 1000).toFixed(1)} s`));
  console.log(row('main-thread work', 'work', (v) => `${(v / 1000).toFixed(1)} s`));
  console.log(row('tasks over 50 ms', 'longTasks', String));
  console.log(row('the menu drawn at (trace)', 'menuAt', (v) => (v === null ? '-' : ms(v))));
  console.log(row('tasks over 50 ms once the menu shows', 'longAfterMenu', String));
  console.log(row('longest task once the menu shows', 'longestAfterMenu', ms));
  console.log(row('tasks over 50 ms in the simulated phone (all, from the start)', 'simulatedLong', String));
  console.log(row('longest of them', 'simulatedLongest', ms));
  console.log(row('bytes downloaded (with the offline copy, once the menu shows)', 'bytes', (v) => `${Math.round(v / 1024)} KiB`));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

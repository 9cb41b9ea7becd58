const { serve, engines, launch, openGame, firstScreen } = require('./browser.js');
(async () => {
  const server = await serve();
  const browser = await launch(engines.find(e => e.name === process.env.E));
  try {
    const { page } = await openGame(browser, server.url);
    await firstScreen(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    console.log(await page.evaluate(async () => {
      const c = await caches.open(`small-kingdom-${KingdomSite.version}`);
      const keys = (await c.keys()).map(r => r.url).filter(u => u.includes('bcg_map'));
      const hit = await c.match('assets/bcg_map.png', { ignoreSearch: true });
      const r = await c.match(new Request('assets/bcg_map.png', { headers: { Accept: 'image/png' } }), { ignoreSearch: true });
      return JSON.stringify({ keys, hit: !!hit, vary: hit && hit.headers.get('vary'), withAccept: !!r, files: KingdomSite.files.filter(f => f.includes('bcg_map')) });
    }));
  } finally { await browser.close(); await server.stop(); }
})().catch(e => { console.error(e); process.exit(1); });

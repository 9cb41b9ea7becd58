'use strict';
// Playing the web game as a person does: taps by touch at points of the scene, found through the state
// dump that the page exposes (the same JSON as the headless --dump).

async function dump(page) {
  return page.evaluate(() => window.kingdom.dump());
}

// Polls the dump until `done` holds; fails naming `what` after `timeout` ms.
async function waitFor(page, what, done, timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    const d = await dump(page);
    if (done(d)) return d;
    if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${what}; the game is at ${JSON.stringify({ scene: d.scene, frame: d.frame, tutorial: d.tutorial && d.tutorial.i, kinds: d.kinds })}`);
    await new Promise((r) => setTimeout(r, 40));
  }
}

// The world a Continue opened, whole: its saved game read and any resume journal played back (the page
// plays one back in slices, the map already standing between them).
const continuedWorld = (s) => s.scene === 'main_map' && s.save_agent.load === 0 && !s.resuming;
function waitForTheContinuedWorld(page, timeout) {
  return waitFor(page, 'the continued world', continuedWorld, timeout);
}

async function framesPass(page, n) {
  const start = (await dump(page)).frame;
  await waitFor(page, `${n} frames`, (d) => d.frame >= start + n);
}

async function pagePoint(page, x, y) {
  return page.evaluate((sx, sy) => window.kingdom.sceneToPage(sx, sy), x, y);
}

// A finger's tap on a point of the scene, then a few frames for the game to take it.
async function tapScene(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await framesPass(page, 3);
}

// The resume journal as the page keeps it: one file for its head and one for each second after it.
async function storedJournal(page) {
  return page.evaluate(() => {
    let text = '';
    for (let n = 0; window.kingdom.stored(`resume.journal/${n}`) !== null; ++n)
      text += window.kingdom.stored(`resume.journal/${n}`);
    return text;
  });
}

// The journal as the script a headless game replays: each line without its check, the journal's first line
// and its input mark left out, to its last whole frame.
function journalScript(journal) {
  const lines = journal.split('\n').filter((l) => l).map((l) => l.slice(9)).slice(1).filter((l) => l !== '# input');
  return lines.slice(0, lines.map((l) => l.startsWith('frames ')).lastIndexOf(true) + 1).join('\n') + '\n';
}

// Removes the resume journal a page left, and waits until that is on the disk: Continue then plays the
// saved game, and a page on another display meets no journal of this one's to set aside.
async function forgetJournal(page) {
  await page.evaluate(() => {
    for (let n = 0; window.kingdom.stored(`resume.journal/${n}`) !== null; ++n)
      window.kingdom.forget(`resume.journal/${n}`);
    return window.kingdom.written();
  });
}

const kind = (d, name) => (d.kinds && d.kinds[name]) || 0;

// A battle waits for the player: no exchange is playing and a stack of the player's has the turn.
function playersTurn(d) {
  const b = d.battle;
  if (!b) return false;
  const chain = kind(d, 'battle_anim') + kind(d, 'battle_damage_blood') + kind(d, 'battle_death') > 0;
  return !chain && (b.banner !== null || (typeof b.active_army === 'string' && b.active_army.startsWith('0:')));
}

function enemy(d) {
  return d.battle.stacks.find((s) => s.side === 1 && !s.tomb && s.amout_of_army > 0);
}

// A place the dump gives in the battle view, from the battle's corner (the attack button, the magic book,
// a spell of the book), where it stands in the scene.
function onField(d, place) {
  return { x: d.battle.x + place.x, y: d.battle.y + place.y };
}

// Attacks on the player's turns until the victory or defeat banner stands.
async function fightToTheEnd(page) {
  for (let round = 0; round < 60; ++round) {
    const d = await waitFor(page, "the player's turn", playersTurn);
    if (d.battle.banner && d.battle.banner.visible) return d;
    if (d.battle.banner) continue;
    const e = enemy(d);
    const attack = onField(d, d.battle.places.attack);
    await tapScene(page, e.x, e.y);
    await tapScene(page, attack.x, attack.y);
  }
  return waitFor(page, 'the battle banner', (d) => d.battle && d.battle.banner && d.battle.banner.visible);
}

// A new game from the menu along the tutorial's road, by touch, to the first battle's victory and back
// on the map.
async function playTheTutorialRoad(page, shots = {}) {
  let d = await dump(page);
  await tapScene(page, d.view.w / 2, d.view.h * 0.9);  // new game: no save, so the intro at once
  // A finger held down hurries the intro along.
  const held = await pagePoint(page, 300, 300);
  await page.touchscreen.touchStart(held.x, held.y);
  await waitFor(page, 'the world', (s) => s.scene === 'main_map');
  await page.touchscreen.touchEnd();
  await framesPass(page, 2);

  for (let step = 1; step <= 4; ++step) {
    d = await dump(page);
    await tapScene(page, d.view.x + d.view.w - 80, d.view.y + d.view.h - 30);  // the advisor
    await waitFor(page, `tutorial step ${step}`, (s) => s.tutorial.i === step);
  }
  if (shots.map) await shots.map();
  await tapScene(page, 100, 100);  // the castle
  await waitFor(page, 'the castle view', (s) => kind(s, 'castle_ctr') > 0);
  if (shots.castle) await shots.castle();
  const road = [
    [600, 390, 6],  // the build area of the strip
    [73, 208, 7],   // the first building icon
    [320, 430, 8],  // buy it: back in the castle view
    [190, 311, 9],  // the first dwelling
    [320, 270, 10], // recruit a stack
    [30, 385, 11],  // the new stack in the garrison
    [36, 438, 11],  // moved to the hero
  ];
  for (const [x, y, step] of road) {
    await tapScene(page, x, y);
    await waitFor(page, `tutorial step ${step} after the tap at ${x}, ${y}`, (s) => s.tutorial.i === step);
  }
  await waitFor(page, 'tutorial step 18', (s) => s.tutorial.i === 18, 90000);
  await new Promise((r) => setTimeout(r, 2200));
  await tapScene(page, 590, 441);  // the exit to the map
  await waitFor(page, 'the map', (s) => kind(s, 'castle_ctr') === 0 && s.tutorial.i === 19);

  await tapScene(page, 508, 231);  // the first neutral party, where the hint points
  d = await waitFor(page, 'the first battle', (s) => s.battle !== null, 60000);
  d = await waitFor(page, "the player's first turn", playersTurn);
  if (shots.battle) await shots.battle();
  // The tutorial's first turn: the book, a spell on the enemy, then attacks.
  const magic = onField(d, d.battle.places.spell_book), spell = onField(d, d.battle.places.spell_icons[0]);
  await tapScene(page, magic.x, magic.y);
  await tapScene(page, spell.x, spell.y);
  await tapScene(page, enemy(d).x, enemy(d).y);
  d = await waitFor(page, "the player's second turn", playersTurn);
  if (!(d.battle.banner && d.battle.banner.visible)) {
    const attack = onField(d, d.battle.places.attack);
    await tapScene(page, enemy(d).x, enemy(d).y);
    await tapScene(page, attack.x, attack.y);
  }
  d = await fightToTheEnd(page);
  const outcome = d.battle.banner.outcome;
  await tapScene(page, 100, 100);  // the prize count-up
  await waitFor(page, 'the prize count-up', (s) => kind(s, 'battle_sum') > 0);
  await tapScene(page, 320, 240);
  await waitFor(page, 'the map after the battle', (s) => s.battle === null);
  return outcome;
}

// From the menu by touch: a new game, its intro hurried by a finger held down, to the world.
async function newGameByTouch(page) {
  const d = await dump(page);
  await tapScene(page, d.view.w / 2, d.view.h * 0.9);
  const held = await pagePoint(page, 300, 300);
  await page.touchscreen.touchStart(held.x, held.y);
  await waitFor(page, 'the world', (s) => s.scene === 'main_map');
  await page.touchscreen.touchEnd();
}

// Hides the page, as a phone does when the player leaves the browser, and shows it again: the game saves
// in the hidden edge's frame. Resolves to the text stored in that frame; with `forget`, the stored save is
// removed first, so that only a new save is seen; with `untilWritten`, once the page says it is on the disk.
function saveByHiding(page, { forget = false, untilWritten = true } = {}) {
  return page.evaluate(
    async (forgetFirst, awaitWrite) => {
      if (forgetFirst) KingdomStore.remove('small-kingdom/qor.dat');
      const hide = (h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      hide(true);
      const text = window.kingdom.stored('qor.dat');
      hide(false);
      if (awaitWrite) await window.kingdom.written();
      return text;
    },
    forget,
    untilWritten,
  );
}

module.exports = {
  dump,
  waitFor,
  waitForTheContinuedWorld,
  framesPass,
  tapScene,
  pagePoint,
  newGameByTouch,
  saveByHiding,
  playTheTutorialRoad,
  kind,
  playersTurn,
  storedJournal,
  journalScript,
  forgetJournal,
};

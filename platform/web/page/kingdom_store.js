'use strict';
// The game's files in the page (the save, the settings, the resume journal, the analytics lines): each
// under its key in IndexedDB, read whole into memory before the game starts, so that the game reads and
// writes synchronously. Every write goes through to IndexedDB at once in a transaction of its own with
// strict durability: once it completes, the text is on the disk, and a browser killed a moment later
// keeps it (localStorage, which the page used before, commits when the browser sees fit, up to a minute
// later). A page that finds its old localStorage keys brings them over once and then removes them.
//
// Where the browser keeps nothing (site data blocked) the game plays from memory and the menu says that
// nothing will be kept; where it may clear the site's data at any time (a private window, storage not
// persistent) the menu says so too.

const KingdomStore = (() => {
  const dbName = 'small-kingdom', storeName = 'files', prefix = 'small-kingdom/';
  const files = new Map();  // key -> text, what the game reads
  const committed = new Map();  // key -> the text on the disk (null: none), for a write that fails
  const latest = new Map();  // key -> the number of its last write, so that only that one's failure undoes
  let db = null;
  let kind = 'memory';  // 'indexeddb', 'localstorage' (no IndexedDB here) or 'memory' (nothing is kept)
  let note = '';
  let writes = 0, pending = 0;
  let idle = [];  // resolved once no write is pending
  let lateFailure = '';

  const notes = {
    none: 'nothing will be kept: this browser keeps no data for this site',
    window: 'this browser may not keep the game after this window closes',
  };

  const request = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onabort = tx.onerror = () => reject(tx.error || new Error('the transaction was aborted'));
  });
  function transaction() {
    // Strict: complete means flushed to the disk. Browsers without the option take the dictionary as empty.
    return db.transaction(storeName, 'readwrite', { durability: 'strict' });
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const r = indexedDB.open(dbName, 1);  // throws where site data is blocked
      r.onupgradeneeded = () => r.result.createObjectStore(storeName);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
      r.onblocked = () => reject(new Error('the database is held by an older page'));
    });
  }
  function readAll() {
    const store = db.transaction(storeName, 'readonly').objectStore(storeName);
    return Promise.all([request(store.getAllKeys()), request(store.getAll())]).then(([keys, values]) => {
      keys.forEach((k, i) => {
        if (typeof values[i] !== 'string') return;
        files.set(k, values[i]);
        committed.set(k, values[i]);
      });
    });
  }
  function oldKeys() {
    try {
      const keys = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const k = localStorage.key(i);
        if (k && k.startsWith(prefix)) keys.push(k);
      }
      return keys;
    } catch (_) {
      return [];
    }
  }
  // The files the page kept in localStorage before: written to IndexedDB, and the old key removed once that
  // write is on the disk (never before, so that a failure loses nothing). An old key found later was
  // written since by a page of an older build, still open: it is the newer text.
  function migrate() {
    const keys = oldKeys();
    if (!keys.length) return Promise.resolve();
    const tx = transaction();
    const store = tx.objectStore(storeName);
    for (const k of keys) {
      const text = localStorage.getItem(k);
      if (text === null) continue;
      store.put(text, k);
      files.set(k, text);
      committed.set(k, text);
    }
    return finished(tx).then(() => {
      for (const k of keys) localStorage.removeItem(k);
    });
  }
  function localStorageWorks() {
    try {
      const probe = `${prefix}probe`;
      localStorage.setItem(probe, '1');
      localStorage.removeItem(probe);
      return true;
    } catch (_) {
      return false;
    }
  }
  function loadFromLocalStorage() {
    for (const k of oldKeys()) files.set(k, localStorage.getItem(k));
  }
  // Whether the browser promises to keep the site's data: asked for once where it is not, with a short
  // wait, so that a browser that asks its player never holds the game's start.
  function persistent() {
    const s = navigator.storage;
    if (!s || !s.persisted) return Promise.resolve(true);
    const ask = s.persisted().then((yes) => (yes || !s.persist ? yes : s.persist()));
    const wait = new Promise((resolve) => setTimeout(() => resolve(false), 500));
    return Promise.race([ask, wait]).catch(() => false);
  }

  // The database is opened, and the browser asked whether it keeps the site's data, as the page loads,
  // beside the game's download; the files are read only once the page holds the game (open).
  let opening;
  try {
    opening = openDatabase();
  } catch (e) {
    opening = Promise.reject(e);
  }
  opening.catch(() => { /* told by open */ });
  const persistence = persistent();

  // Loads every file into memory; resolves when the game may start, whatever the browser allows.
  function open() {
    return opening
      .then((d) => {
        db = d;
        // Another page of a newer build may need the database changed: this one lets go.
        db.onversionchange = () => db.close();
        kind = 'indexeddb';
        return readAll().then(migrate);
      })
      .catch((e) => {
        console.info(`Small Kingdom: no IndexedDB here (${e && e.message}), the saves go to localStorage`);
        db = null;
        if (localStorageWorks()) {
          kind = 'localstorage';
          loadFromLocalStorage();
        } else {
          kind = 'memory';
        }
      })
      .then(() => (kind === 'memory' ? false : persistence))
      .then((kept) => {
        note = kind === 'memory' ? notes.none : kept ? '' : notes.window;
      });
  }

  function settle() {
    if (--pending > 0) return;
    const waiting = idle;
    idle = [];
    for (const resolve of waiting) resolve();
  }
  function write(key, text, told) {
    const n = ++writes;
    latest.set(key, n);
    ++pending;
    let tx;
    try {
      tx = transaction();
      const store = tx.objectStore(storeName);
      if (text === null) store.delete(key);
      else store.put(text, key);
    } catch (e) {
      settle();
      return e;
    }
    const done = finished(tx);
    // Committed now, in this task, rather than once the page's work returns: a page that closes under
    // the write has its commit on the way already.
    try {
      if (tx.commit) tx.commit();
    } catch (_) { /* aborted already: told below */ }
    done.then(() => {
      committed.set(key, text);
    }, (e) => {
      console.warn(`Small Kingdom: ${key} could not be kept (${e.message})`);
      // The disk still holds the text before: so does the game, unless a later write is on its way.
      if (latest.get(key) === n) {
        const before = committed.has(key) ? committed.get(key) : null;
        if (before === null) files.delete(key);
        else files.set(key, before);
      }
      if (told) lateFailure = e && e.name === 'QuotaExceededError' ? "the browser's storage is full" : 'the browser did not keep it';
    }).finally(settle);
    return null;
  }
  function reason(e) {
    return e && e.name === 'QuotaExceededError' ? "the browser's storage is full" : "the browser's storage is turned off";
  }

  function get(key) {
    return files.has(key) ? files.get(key) : null;
  }
  // '' when the text is taken (IndexedDB: on its way to the disk, see takeLateFailure), else why not, as
  // a player reads it. A text that is not taken leaves the one before. A write that is not `told` (the
  // page's own analytics lines) fails without a word to the player.
  function set(key, text, told = true) {
    if (kind === 'memory') {
      // The menu has said that nothing is kept: the game goes on from memory.
      files.set(key, text);
      return '';
    }
    if (kind === 'localstorage') {
      try {
        localStorage.setItem(key, text);
        files.set(key, text);
        return '';
      } catch (e) {
        console.warn(`Small Kingdom: ${key} could not be kept (${e.message})`);
        return reason(e);
      }
    }
    const failed = write(key, text, told);
    if (failed) {
      console.warn(`Small Kingdom: ${key} could not be kept (${failed.message})`);
      return reason(failed);
    }
    files.set(key, text);
    return '';
  }
  function remove(key) {
    files.delete(key);
    if (kind === 'localstorage') {
      try { localStorage.removeItem(key); } catch (_) { /* nothing was kept */ }
    } else if (kind === 'indexeddb') {
      write(key, null, true);
    }
  }
  // Why a write that was taken later failed at the disk, once; '' when none did.
  function takeLateFailure() {
    const why = lateFailure;
    lateFailure = '';
    return why;
  }
  // Resolves once every write so far is on the disk (or has failed).
  function written() {
    return pending === 0 ? Promise.resolve() : new Promise((resolve) => idle.push(resolve));
  }

  return {
    open, get, set, remove, takeLateFailure, written,
    kind: () => kind,
    note: () => note,
    pending: () => pending,
  };
})();

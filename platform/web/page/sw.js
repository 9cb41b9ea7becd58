'use strict';
// The offline copy of the game: every file of the site under a cache named after this build, so that
// after the first visit the game starts with no network. Each file is taken only if it matches this
// build's digest, so that a site changed in the middle of an install never makes a copy of two builds
// (the install fails and is tried again at the next visit).
//
// A page is served by the build it started with. A new worker never takes over a page already open: it
// waits until no page of the old build is open (the next launch), or until the menu's offer is tapped
// and the page asks it to take over, then reloads. The copy of the build before stays beside the new
// one, for a page of that build still open that no worker serves (its first visit), which reads its
// files from its own build's copy.
importScripts('site_files.js');

const cacheName = `small-kingdom-${KingdomSite.version}`;
const digestOf = (f) => KingdomSite.digests[f === './' ? 'index.html' : f] || '';

// The list of files holds the digests of the others, so it cannot hold its own: it is the one that
// names this build.
function keepTheList(cache) {
  const list = new Request('site_files.js', { cache: 'no-cache' });
  return fetch(list).then((r) => r.clone().text().then((text) => {
    if (!r.ok || !text.includes(`"version": ${JSON.stringify(KingdomSite.version)}`))
      throw new Error('the site is of another build now');
    return cache.put(list, r);
  }));
}

// A file of this build as the copy of an earlier build holds it, when its bytes there match this build's
// digest; else undefined.
function keptBefore(f) {
  const digest = digestOf(f);
  if (!digest.startsWith('sha256-')) return Promise.resolve(undefined);
  return caches.match(f).then((hit) => {
    if (!hit || !hit.ok) return undefined;
    return hit.clone().arrayBuffer().then((bytes) => crypto.subtle.digest('SHA-256', bytes)).then((sum) => {
      const text = btoa(String.fromCharCode(...new Uint8Array(sum)));
      return `sha256-${text}` === digest ? hit : undefined;
    });
  }).catch(() => undefined);
}

// A file of this build from the site, checked against its digest. The browser's own copy is asked after
// first; one that fails the digest is fetched again whole: a server that tells changes by the time alone
// answers "not changed" for a file published with the time of the one before (a build published again, a
// copy that keeps its files' times), and the install would fail at every visit.
function fetchChecked(f) {
  const get = (cache) => fetch(new Request(f, { cache, integrity: digestOf(f) })).then((r) => {
    if (!r.ok) throw new Error(`${f}: ${r.status}`);
    return r;
  });
  return get('no-cache').catch(() => get('reload'));
}

// What an earlier build's copy holds with the same bytes is taken from there: a new build downloads only
// what changed, and the menu's offer comes as soon as that is in, where fetching the whole site again kept
// it waiting on every unchanged file over a slow link or on a loaded machine.
self.addEventListener('install', (event) => {
  const others = KingdomSite.files.filter((f) => f !== 'site_files.js');
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(others.map((f) => keptBefore(f)
      .then((kept) => kept || fetchChecked(f))
      .then((r) => cache.put(f, r))))
      .then(() => keepTheList(cache)))
    // What was taken of a site that changed under the install is dropped with it.
    .catch((e) => caches.delete(cacheName).then(() => { throw e; })));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-the-update') self.skipWaiting();
});

// Keeps this build's copy and the one made before it (caches list in the order they were made).
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => {
    const ours = names.filter((n) => n.startsWith('small-kingdom-') && n !== cacheName);
    return Promise.all(ours.slice(0, -1).map((n) => caches.delete(n)));
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page is the same whatever its query (?seed=3).
  const key = request.mode === 'navigate' ? new Request('index.html') : request;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});

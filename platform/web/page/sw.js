'use strict';
// The offline copy of the game: every file of the site under a cache named after this build, so that
// after the first visit the game starts with no network. A new build waits until no page of the old one
// is open, then replaces the old cache whole; a page never mixes files of two builds.
importScripts('site_files.js');

const cacheName = `small-kingdom-${KingdomSite.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(KingdomSite.files.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('small-kingdom-') && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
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

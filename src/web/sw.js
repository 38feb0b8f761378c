// The page's service worker, where the page is served over https or from localhost: it
// keeps the page and its files, so that the page opens without a network after one visit.
// The network comes first, so a new build is taken as soon as the server has it.
'use strict';
const kCache = 'ichiji-@VERSION@';
const kFiles = ['./', './index.html', './manifest.webmanifest', './icon-192.png',
  './icon-512.png'];

self.addEventListener('install', (event) => {
  // A file the server does not have (./ on some servers) is left out, not a failure.
  event.waitUntil(caches.open(kCache)
      .then((cache) => Promise.all(kFiles.map((file) => cache.add(file).catch(() => {}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith('ichiji-') && key !== kCache)
          .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) =>
    kept || (request.mode === 'navigate' ? caches.match('./index.html') : Response.error()))));
});

// The page's service worker: the page and everything it fetched from its own server stay
// playable offline. The page's files keep their names from build to build, so each request
// goes to the network first (an unchanged file costs a 304) and the kept copy answers only
// when the network does not. The content pack is not kept here: the game keeps what it
// downloaded in its own data folder.
'use strict';

const store = 'difference-page';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.includes('/pack/')) {
    return;
  }
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        // The scenario and test clock parameters do not make another page.
        const key = url.pathname.endsWith('/') ? new Request(url.origin + url.pathname) : request;
        event.waitUntil(caches.open(store).then((cache) => cache.put(key, copy)));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});

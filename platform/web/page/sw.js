// The offline copy of the game: every file of the page is kept in the browser's cache. The core files are
// kept when the page is first installed; a voices package when it is first fetched (or, on a first visit,
// when the page names it). A new build (another
// BUILD) keeps its files anew and drops the old copy.
const BUILD = '@BUILD@';
const CORE = @CORE@;
const CACHE = 'zumbledoo-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('zumbledoo-') && key !== CACHE)
                                    .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The page names files it fetched before this worker took it over (the voices of a first visit).
self.addEventListener('message', (event) => {
  const files = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const ours = files.filter((file) => /^[\w.-]+$/.test(file));
  if (ours.length) {
    event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(ours.map((file) =>
      cache.match(file).then((kept) => kept || cache.add(file))))).catch(() => {}));
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request).then((answer) => {
      if (answer.ok) {
        cache.put(request, answer.clone());
      }
      return answer;
    }))));
});

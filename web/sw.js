// The service worker that keeps Kingsroll playable offline once it has been loaded: it stores the
// whole build in a cache named after the build (scripts/build-web.sh writes the build's id over
// __BUILD__) and answers the page's requests from it, whatever the page's address options. A new
// build has a new id, so its worker fetches the new files, and the old cache is dropped once it
// takes over.
var CACHE = "kingsroll-__BUILD__";
var FILES = ["./", "index.html", "kingsroll.js", "kingsroll.wasm", "kingsroll.data",
             "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("kingsroll-") === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});

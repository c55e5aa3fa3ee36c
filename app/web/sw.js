// The offline cache: every file of the app is cached at install, and answers come from the
// cache first, so after one visit the game starts and plays without a network. The cache's
// name carries the build's digest (written in by the build), so a new build installs a new
// cache and the old one is removed when it takes over.
"use strict";
var BUILD = "@STONERIDGE_BUILD_DIGEST@";
var CACHE = "stoneridge-" + BUILD;
var FILES = ["./", "index.html", "app.js", "stoneridge.js", "stoneridge.wasm", "stoneridge.data",
             "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("stoneridge-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;  // the online services go to the network
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});

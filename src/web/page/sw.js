// The page's service worker: every file of the site kept in the browser's cache at the first
// visit, so that the page starts again without a network. Files come from the network while
// it answers (a new version is never mixed with an old one), else from the cache.
'use strict';

var CACHE = 'cgadraw';
var FILES = ['./', @SITE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { return cache.put(request, copy); });
    }
    return response;
  }, function () {
    return caches.match(request, {ignoreSearch: true}).then(function (cached) {
      return cached || Response.error();
    });
  }));
});

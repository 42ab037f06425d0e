// Keeps every file of the app for playing offline. The cache is named by the
// version and what it holds (tools/web/app_folder fills in CACHE), so that a
// new version put up on the server replaces the one kept: the browser
// installs this worker anew whenever the file differs.
'use strict';
const CACHE = '@CACHE@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'zwockel-192.png', 'zwockel-512.png'];

self.addEventListener('install', (event) => {
    // Fresh from the server, never from the browser's HTTP cache.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('zwockel-') && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(event.request)));
});

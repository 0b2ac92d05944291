// Runs inside the page's module before the program starts (linked with --pre-js).

// The page address is the command line: ?scene=Level2&autopilot runs --scene Level2 --autopilot.
Module.arguments = Module.arguments || (function () {
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, name) {
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  return args;
})();

// The store lives in the page's IndexedDB. It is read in before main runs; afterwards a change to
// any of its files is written back within a quarter of a second, and at once when the page is
// hidden or closed, so a closed tab loses at most the last quarter second or so of progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('harbor-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('harbor-pilot: the saved progress could not be read: ' + err);
    removeRunDependency('harbor-store');
    watchStore();
  });
});

function storeSignature() {
  var parts = [];
  try {
    FS.readdir('/data').forEach(function (name) {
      if (name === '.' || name === '..') return;
      var st = FS.stat('/data/' + name);
      parts.push(name + ':' + st.size + ':' + st.mtime.getTime());
    });
  } catch (e) {}
  return parts.join('|');
}

function watchStore() {
  var written = storeSignature(), syncing = false, again = false;
  function save() {
    if (syncing) { again = true; return; }
    var now = storeSignature();
    if (now === written) return;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('harbor-pilot: progress could not be saved: ' + err);
      else written = now;
      if (again) { again = false; save(); }
    });
  }
  setInterval(save, 250);
  document.addEventListener('visibilitychange', function () { if (document.hidden) save(); });
  window.addEventListener('pagehide', save);
  Module.harborSave = save;
  Module.harborStoreSaved = function () { return !syncing && storeSignature() === written; };
}

// Browsers start sound only after the player touches the page.
['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (type) {
  document.addEventListener(type, function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }, true);
});

// The browser's back button is the phone's back key: it presses Esc and stays on the page.
history.pushState({harborPilot: true}, '');
window.addEventListener('popstate', function () {
  ['keydown', 'keyup'].forEach(function (type) {
    window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27, which: 27}));
  });
  history.pushState({harborPilot: true}, '');
});

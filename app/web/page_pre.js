// Code the game's JavaScript runs first, in its own scope: saves and navigation. (Sound waiting
// for the first touch is the page's business: web/page.js.)
// Runs before the game's main: the saves folder /save is kept in IndexedDB. It is read back
// before main starts (the game opens its preferences at once), and copied back after writes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/save';
  FS.mkdir(dir);
  function problem(what, err) {
    var detail = err && (err.message || err.name || err.errno) || String(err);
    return what + ' (' + detail + ')';
  }
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    Module['twStorageProblem'] = problem('this browser keeps no saves', e);
    return;
  }
  addRunDependency('tw-saves');
  FS.syncfs(true, function (err) {
    if (err) Module['twStorageProblem'] = problem('saves could not be read from the browser', err);
    removeRunDependency('tw-saves');
  });

  // One copy at a time; writes during a copy make one more copy after it.
  var copying = false, again = false, queued = false, settledWaiters = [];
  function settle() {
    if (copying || again || queued) return;
    var waiters = settledWaiters;
    settledWaiters = [];
    waiters.forEach(function (resolve) { resolve(); });
  }
  function copy() {
    copying = true;
    again = false;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) {
        var why = problem('the browser refused to store the save', err);
        if (Module['printErr']) Module['printErr']('treadwing: ' + why);
        if (Module['twSaveFailed']) Module['twSaveFailed'](why);
        Module['ccall']('tw_save_refused', null, ['string'], [why]);
      }
      if (again) copy();
      else settle();
    });
  }
  Module['twPersist'] = function () {
    if (copying) { again = true; return; }
    if (queued) return;
    queued = true;
    // After the frame: every write of this frame goes in one copy.
    setTimeout(function () { queued = false; if (copying) again = true; else copy(); }, 0);
  };
  // Resolves once every write so far is in IndexedDB (or was refused): a page that is about to
  // be closed or reloaded on purpose waits for it.
  Module['twSavesSettled'] = function () {
    return new Promise(function (resolve) { settledWaiters.push(resolve); settle(); });
  };
});

// Navigation (Detour) is a module of its own beside the game; main waits for it.
Module['preRun'].push(function () {
  addRunDependency('tw-nav');
  import('./recast-navigation.wasm.js')
    .then(function (m) { return m['default'](); })
    .then(function (recast) { Module['twRecast'] = recast; })
    .catch(function (err) {
      if (Module['printErr']) Module['printErr']('treadwing: navigation module not loaded (' + err + ')');
    })
    .then(function () { removeRunDependency('tw-nav'); });
});

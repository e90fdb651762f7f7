// The page around the game: loading bar, the checks a phone's browser needs before the game can
// start, touch and audio housekeeping, and window.treadwing (the automation console).
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const statusLine = document.getElementById('status');
  const problem = document.getElementById('problem');
  const problemText = document.getElementById('problem-text');
  const closed = document.getElementById('closed');

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {}); // a failed start is shown on the page; nobody has to listen
  let running = false;   // the first screen has run a frame: the console may be used
  const timing = { readyMs: null };
  const saveErrors = [];

  function showProblem(html) {
    problemText.innerHTML = html;
    problem.classList.remove('hidden');
    loading.classList.add('hidden');
  }
  function fail(html, reason) {
    showProblem(html);
    rejectReady(new Error(reason));
  }
  function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
  }

  // --- Audio. Browsers keep a WebAudio context suspended until the player touches the page, so
  // every context the game's audio creates is recorded here and resumed on the first gesture.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (typeof Base !== 'function') continue;
    window[name] = class extends Base {
      constructor(...args) { super(...args); audioContexts.push(this); }
    };
  }
  let pageHidden = document.hidden;
  let gameClosed = false; // the menu's Exit: its sound stays off
  function resumeAudio() {
    if (pageHidden || gameClosed) return;
    for (const ctx of audioContexts) if (ctx.state === 'suspended') ctx.resume().catch(() => {});
  }
  // Only these events carry the user activation a resume needs (touchstart does not).
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  // A hidden tab stops the frame loop; its sound should stop with it.
  document.addEventListener('visibilitychange', () => {
    pageHidden = document.hidden;
    if (pageHidden) for (const ctx of audioContexts) { if (ctx.state === 'running') ctx.suspend().catch(() => {}); }
    else resumeAudio();
  });

  // --- Touch. The canvas takes every finger: no scrolling, pinch or double-tap zoom, no long-press
  // menu, no pull-to-refresh, no back-swipe from a finger resting on a pedal.
  const stop = e => { if (e.cancelable) e.preventDefault(); };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    canvas.addEventListener(type, stop, { passive: false });
  document.addEventListener('touchmove', stop, { passive: false });
  for (const type of ['gesturestart', 'gesturechange', 'gestureend', 'dblclick', 'contextmenu', 'selectstart'])
    document.addEventListener(type, stop, { passive: false });

  // --- Landscape. Locking the orientation needs full screen on most phones, and full screen needs
  // a gesture: both are asked for when the first touch ends (after it, so the tap that triggered
  // it still lands where the finger was). Where either is refused the portrait notice remains.
  const touchDevice = window.matchMedia('(pointer: coarse)').matches;
  const params = new URLSearchParams(location.search);
  const wantFullscreen = touchDevice && params.get('fullscreen') !== '0';
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(() => {});
  }
  lockLandscape(); // an installed web app may lock without full screen
  if (wantFullscreen) {
    const goFullscreen = () => {
      window.removeEventListener('touchend', goFullscreen, true);
      const root = document.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request || document.fullscreenElement) return lockLandscape();
      try {
        const asked = request.call(root, { navigationUI: 'hide' });
        if (asked && asked.then) asked.then(lockLandscape, () => {});
      } catch (e) { /* refused: keep playing in the page */ }
    };
    window.addEventListener('touchend', goFullscreen, true);
  }

  // --- What the game needs from the browser.
  function hasWebGL2() {
    try {
      const probe = document.createElement('canvas').getContext('webgl2');
      if (!probe) return false;
      const lose = probe.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) { return false; }
  }
  const browserHelp = 'Open the game in a current Chrome, Firefox, Safari or Edge, and check that ' +
    'hardware acceleration is switched on in the browser\'s settings.';
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly, which the game is made of.<br>' + browserHelp, 'no WebAssembly');
    return exposeConsole();
  }
  if (!hasWebGL2()) {
    fail('This browser does not offer <b>WebGL2</b>, which the game draws with ' +
         '(it may be switched off, or the graphics driver is blocked).<br>' + browserHelp, 'no WebGL2');
    return exposeConsole();
  }
  canvas.addEventListener('webglcontextlost', e => {
    e.preventDefault();
    showProblem('The browser took the graphics away from the game (too little memory, or the ' +
                'driver restarted). Your progress is saved.<br><a href="">Reload the page</a> to go on.');
  });

  // --- The menu's Exit. A page cannot close its own tab, so the game stops (its sound too) and
  // the page says it is closed; "Back to the menu" starts it again once every save is stored.
  function showClosed() {
    gameClosed = true;
    for (const ctx of audioContexts) if (ctx.state === 'running') ctx.suspend().catch(() => {});
    closed.classList.remove('hidden');
  }
  document.getElementById('back-to-menu').addEventListener('click', async () => {
    const settled = window.Module && window.Module.twSavesSettled;
    if (settled) await settled();
    location.reload();
  });

  // --- A few of the game's start options from the page's address, for automation: a page opened
  // with ?console&memory-prefs&scene= starts as `--console --memory-prefs --scene ""` does headless
  // (no scene, nothing kept), and only its console runs frames, on the fixed clock.
  function startArguments() {
    const args = [];
    if (params.has('console')) args.push('--console');
    if (params.has('memory-prefs')) args.push('--memory-prefs');
    if (params.has('scene')) args.push('--scene', params.get('scene'));
    return args;
  }

  // --- The Emscripten module and the loading bar.
  let totalDependencies = 0;
  let started = false;    // main has started the game's frames
  const errorLines = [];  // what the game said on stderr before that
  function setBar(fraction) { progress.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%'; }
  window.Module = {
    canvas,
    arguments: startArguments(),
    setStatus(text) {
      if (running || !text) return;
      // The packager's "Downloading data... (12345/67890)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        setBar(Number(m[1]) / Number(m[2]));
        statusLine.textContent = 'Loading ' + (Number(m[2]) / 1048576).toFixed(1) + ' MB…';
      } else {
        statusLine.textContent = text.replace(/\.\.\.$/, '…');
      }
    },
    monitorRunDependencies(left) {
      totalDependencies = Math.max(totalDependencies, left);
      if (left === 0 && !running) { setBar(1); statusLine.textContent = 'Starting…'; }
    },
    twReady() {
      if (running) return;
      running = true;
      timing.readyMs = performance.now();
      loading.classList.add('hidden');
      resolveReady();
    },
    twClosed: showClosed,
    twStarted() { started = true; },
    // main has returned: without its frames started, it refused to start (a start option in the
    // address it does not take, or a canvas it cannot draw on) and said why on stderr.
    postRun: [() => {
      if (started) return;
      const why = errorLines.length ? errorLines[errorLines.length - 1] : 'no reason given';
      fail('The game could not start: ' + escapeHtml(why) + '<br>' +
           '<a href="' + escapeHtml(location.pathname) + '">Open it without options</a>.', 'not started: ' + why);
    }],
    twSaveFailed(message) {
      // The game says it on screen; the page keeps it for whoever asks (tests, bug reports).
      saveErrors.push(String(message));
      console.warn('save refused: ' + message);
    },
    onAbort(what) {
      fail('The game stopped: ' + escapeHtml(what) + '<br><a href="">Reload the page</a> to try again.',
           'aborted: ' + what);
    },
    print: text => console.log(text),
    printErr: text => {
      if (!started) errorLines.push(String(text));
      console.warn(text);
    },
  };

  const script = document.createElement('script');
  script.src = 'treadwing.js';
  script.async = true;
  script.onerror = () => fail('The game\'s files could not be loaded. Check the connection and ' +
                              '<a href="">reload the page</a>.', 'treadwing.js did not load');
  document.body.appendChild(script);
  exposeConsole();

  // --- The automation console: the same commands and JSON replies as the headless game.
  function exposeConsole() {
    window.treadwing = Object.freeze({
      ready,
      timing,
      saveErrors,
      console(line) {
        if (!running)
          return JSON.stringify({ ok: false, error: 'the game has not started yet: wait for treadwing.ready' });
        try {
          return window.Module.ccall('tw_console_line', 'string', ['string'], [String(line)]);
        } catch (e) {
          return JSON.stringify({ ok: false, error: 'the console threw: ' + (e && e.message || e) });
        }
      },
      audioStates() { return audioContexts.map(ctx => ctx.state); },
      // Every save so far stored in the browser (a copy to IndexedDB follows each write).
      saved() {
        const settled = window.Module && window.Module.twSavesSettled;
        return settled ? settled() : Promise.resolve();
      },
    });
  }
})();

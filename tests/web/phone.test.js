// The browser build played as a phone held sideways: real taps and several fingers at once,
// aimed with the console's `rect`, each test in a fresh browser context (empty storage).
'use strict';
const { describe, it, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { sharedBrowser, Phone, PHONE, speedOf, sleep } = require('./lib/phone');

describe('the game in a phone browser', () => {
  const shared = sharedBrowser({ before, after });
  let open = []; // this test's browser contexts
  // A test's pages end with it, passed or not, so the next one has the CPU to itself.
  afterEach(async () => {
    await Promise.all(open.map(c => c.close().catch(() => {})));
    open = [];
  });
  async function context() {
    const c = await shared.browser.createBrowserContext();
    open.push(c);
    return c;
  }
  async function phone(options) {
    return Phone.open(await context(), shared.server.url, options);
  }
  // From the menu to the tank choice by taps, then `rights` taps on the right arrow, each stored
  // at once as the chosen tank.
  async function toTankChoice(p, rights = 0) {
    await p.tap('/MainMenu/Play');
    await p.waitScene('ChooseTank');
    for (let i = 1; i <= rights; i++) {
      await p.tap('/UI/Right');
      await p.waitFor('prefs get UserCar', v => v === i);
    }
  }
  // On from the tank choice to a mode by taps, through the loading screen.
  async function toMode(p, button, scene) {
    await p.tap('/UI/Next');
    await p.waitScene('ChooseMode');
    await p.tap(button);
    await p.waitScene(scene, { timeout: 60000 });
  }
  function done(p) {
    assert.deepEqual(p.errors, [], 'uncaught errors on the page');
  }

  it('opens on the menu, at the device pixel ratio a GPU can fill, the loading bar gone', async () => {
    const p = await phone();
    assert.equal(await p.value('scene'), 'Splash');
    assert.deepEqual(await p.value('active /MainMenu/Play'), { self: true, hierarchy: true });
    const page = await p.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const shown = id => getComputedStyle(document.getElementById(id)).display !== 'none';
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const gpu = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
               loading: shown('loading'), problem: shown('problem'), turn: shown('turn'), gpu };
    });
    // A software rasteriser gets one pixel per CSS pixel (nine times fewer to fill); a GPU the
    // device's full ratio, for sharp text.
    const { width, height, deviceScaleFactor } = PHONE.viewport;
    const ratio = /llvmpipe|softpipe|SwiftShader|Software Rasterizer/.test(page.gpu) ? 1 : deviceScaleFactor;
    assert.deepEqual(page, { w: width * ratio, h: height * ratio, cssW: width, cssH: height,
                             loading: false, problem: false, turn: false, gpu: page.gpu });
    // The Play button lies inside the drawable, where a finger can reach it.
    const [x, y, w, h] = await p.value('rect /MainMenu/Play');
    assert.ok(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= page.w && y + h <= page.h, `Play at ${[x, y, w, h]}`);
    // The tab shows the game's icon, served beside the page: without one named, the browser asks
    // for a /favicon.ico that is not there.
    const icon = await p.page.evaluate(async () => {
      const link = document.querySelector('link[rel~="icon"]');
      if (!link) return 'no icon named';
      const r = await fetch(link.href);
      return { status: r.status, type: r.headers.get('content-type') };
    });
    assert.deepEqual(icon, { status: 200, type: 'image/png' });
    done(p);
  });

  it('starts the sound on the first touch, as browsers require', async () => {
    // Headless Chromium lets any page play sound; a phone's policy is put in its place: a new
    // context starts suspended and resume() does nothing without a user activation.
    const phonePolicy = () => {
      const Base = window.AudioContext;
      window.AudioContext = class extends Base {
        constructor(...args) { super(...args); super.suspend(); }
        resume() { return navigator.userActivation.isActive ? super.resume() : Promise.resolve(); }
      };
    };
    const p = await phone({ gestureFree: true, beforePage: phonePolicy });
    const before = await p.run(() => window.treadwing.audioStates());
    assert.ok(before.length > 0, 'the game made no audio context');
    assert.ok(before.every(s => s === 'suspended'), `before any touch: ${before}`);
    await p.tap('/MainMenu/Play');
    const after = await p.run(() => new Promise(resolve => {
      const deadline = performance.now() + 10000;
      const poll = () => {
        const states = window.treadwing.audioStates();
        if (states.every(s => s === 'running') || performance.now() > deadline) resolve(states);
        else setTimeout(poll, 50);
      };
      poll();
    }));
    assert.ok(after.length > 0 && after.every(s => s === 'running'), `after the first touch: ${after}`);
    done(p);
  });

  it('a tap on Play moves on to the tank choice', async () => {
    const p = await phone();
    await toTankChoice(p);
    assert.equal(await p.value('text /UI/ChooseTruck'), 'CHOOSE YOUR TANK');
    done(p);
  });

  it('taps lead from the menu to free roam with the tank chosen on the way', async () => {
    const p = await phone();
    await toTankChoice(p, 1);
    await toMode(p, '/UI/Free', 'Main');
    assert.equal(await p.value('prefs get CareerMode'), 0);
    assert.equal((await p.value('active /Tanks/TankB')).hierarchy, true);
    assert.equal((await p.value('active /HUD/DrivingPanel/Gas')).hierarchy, true);
    done(p);
  });

  it('taps lead from the menu into career level 1 and start it', async () => {
    const p = await phone();
    await toTankChoice(p);
    await toMode(p, '/UI/Career', 'CareerMode');
    await p.waitFor('active /ChooseLevelCanvas', v => v.hierarchy, { what: 'the level select' });
    await p.tap('/ChooseLevelCanvas/Levels/Level01');
    await p.waitFor('active /TargetCanvas', v => v.hierarchy, { what: 'the target panel' });
    assert.equal(await p.value('text /TargetCanvas/Panel/LevelNumberText'), '01');
    assert.equal(await p.value('timescale'), 0);
    await p.tap('/TargetCanvas/Panel/OK');
    await p.waitFor('timescale', v => v === 1, { what: 'play to start' });
    assert.equal((await p.value('active /TargetCanvas')).hierarchy, false);
    done(p);
  });

  it('drives with a finger on the gas while another turns the wheel', async () => {
    const p = await phone();
    assert.deepEqual(await p.con('prefs set CareerMode 0'), { ok: true });
    assert.deepEqual(await p.con('load Main'), { ok: true });
    await p.waitFor('velocity tag:PlayerCar', v => speedOf(v) < 0.05, { what: 'the tank to settle' });
    const start = await p.value('transform tag:PlayerCar');
    const gas = await p.fingerOn('/HUD/DrivingPanel/Gas');
    // The second finger takes the wheel at its top and turns it a little clockwise along the
    // rim while the first stays on the gas (a full turn drives the tank into the kerbs).
    const rim = await p.box('/HUD/DrivingPanel/SteeringWheel');
    const cx = rim.x + rim.w / 2, cy = rim.y + rim.h / 2, r = Math.min(rim.w, rim.h) * 0.4;
    const wheel = await p.fingerAt(cx, cy - r);
    for (let deg = 5; deg <= 30; deg += 5) {
      const a = (deg - 90) * Math.PI / 180;
      await wheel.move(cx + r * Math.cos(a), cy + r * Math.sin(a));
    }
    assert.equal(await p.value('held /HUD/DrivingPanel/Gas'), true, 'the gas lost its finger to the wheel');
    const awayFrom = t => Math.hypot(t.position[0] - start.position[0], t.position[2] - start.position[2]);
    const after = await p.waitFor('transform tag:PlayerCar', t => awayFrom(t) > 5,
                                  { timeout: 120000, what: 'the tank to drive 5 m' })
      .catch(async e => {
        // What held it back: a paused or frozen game, frames that did not come, or a wall.
        const state = { timescale: await p.con('timescale'), time: await p.con('time'),
                        velocity: await p.con('velocity tag:PlayerCar') };
        await p.page.screenshot({ path: require('node:path').join(require('node:os').tmpdir(), 'treadwing-drive-failed.png') });
        throw new Error(`${e.message}; ${JSON.stringify(state)}`);
      });
    assert.ok(Math.abs(after.euler[1] - start.euler[1]) > 2, `the wheel should turn the tank: ${start.euler[1]} -> ${after.euler[1]}`);

    await wheel.end();
    assert.equal(await p.value('held /HUD/DrivingPanel/Gas'), true, 'lifting the steering finger let go of the gas');
    await gas.end();
    await p.waitFor('held /HUD/DrivingPanel/Gas', v => v === false, { timeout: 5000 });
    done(p);
  });

  it('keeps what was saved across a reload', async () => {
    const p = await phone();
    // A choice the game stores as it is made, through a tap, and a value written by the console.
    await toTankChoice(p, 2);
    assert.deepEqual(await p.con('prefs set WebReloadCheck 12345'), { ok: true });
    // The copy to IndexedDB follows a write by a moment; a reload on purpose waits for it.
    await p.page.evaluate(() => window.treadwing.saved());
    // A closed tab keeps it too: a new page in the same browser profile.
    await p.reload();
    assert.equal(await p.value('scene'), 'Splash');
    assert.equal(await p.value('prefs get UserCar'), 2);
    assert.equal(await p.value('prefs get WebReloadCheck'), 12345);
    const profile = p.page.browserContext();
    await p.page.close();
    const again = await Phone.open(profile, shared.server.url);
    assert.equal(await again.value('prefs get UserCar'), 2);
    done(again);
  });

  it('Exit on the menu closes the game to a screen that leads back to the menu', async () => {
    const p = await phone();
    await p.tap('/MainMenu/ExitButton');
    await p.waitFor('active /ExitC', v => v.hierarchy, { what: 'the exit question' });
    await p.tap('/ExitC/Panel/Yes');
    await p.page.waitForFunction(() => !document.getElementById('closed').classList.contains('hidden'), { timeout: 10000 });
    // The game has stopped, its sound with it: no frame runs any more.
    const frame = (await p.value('time')).frame;
    await sleep(500);
    assert.equal((await p.value('time')).frame, frame, 'frames ran after Exit');
    // Its sound is paused, and a touch on the closing screen (a gesture that lets the browser
    // start sound again) keeps it so.
    await p.page.touchscreen.tap(20, 20);
    await sleep(300);
    assert.equal(await p.value('audiopause'), true, 'the game\'s sound after Exit');
    const screen = await p.page.evaluate(() => document.getElementById('closed').innerText);
    assert.match(screen, /closed/i);
    // Its button starts the game again at the menu.
    const back = await p.page.$('#back-to-menu');
    const box = await back.boundingBox();
    await Promise.all([p.page.waitForNavigation({ waitUntil: 'load' }),
                       p.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
    await p.waitReady();
    assert.equal(await p.value('scene'), 'Splash');
    assert.equal(await p.page.evaluate(() => document.getElementById('closed').classList.contains('hidden')), true);
    done(p);
  });

  it('says so when the game refuses a start option in the page\'s address', async () => {
    const page = await (await context()).newPage();
    await page.emulate(PHONE);
    await page.goto(shared.server.url + '?scene=NoSuchScene', { waitUntil: 'load' });
    const outcome = await page.evaluate(() => window.treadwing.ready.then(() => 'started', e => e.message));
    assert.match(outcome, /^not started: .*NoSuchScene/);
    const text = await page.evaluate(() => document.getElementById('problem').innerText);
    assert.match(text, /could not start: .*NoSuchScene/);
  });

  it('keeps the browser from scrolling, zooming or opening menus under the fingers', async () => {
    // Headless Chromium does not scroll or zoom for synthetic gestures, so what is checked is
    // what makes a phone's browser leave the fingers to the game: every touch event on the
    // canvas cancelled, touch-action none, a viewport that cannot be pinched, no long-press menu.
    const p = await phone();
    await p.page.evaluate(() => {
      window.seenTouches = [];
      for (const type of ['touchstart', 'touchmove', 'touchend', 'contextmenu'])
        window.addEventListener(type, e => window.seenTouches.push(`${e.type}:${e.defaultPrevented}`));
    });
    const finger = await p.fingerAt(400, 300);
    for (let y = 290; y >= 100; y -= 30) await finger.move(400, y); // a swipe up
    await finger.end();
    const a = await p.fingerAt(300, 200), b = await p.fingerAt(500, 200); // a pinch out
    await a.move(200, 200);
    await b.move(600, 200);
    await b.end();
    await a.end();
    await p.page.evaluate(() => document.getElementById('canvas').dispatchEvent(
      new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
    const seen = await p.page.evaluate(() => ({
      events: window.seenTouches,
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
    }));
    const types = new Set(seen.events.map(e => e.split(':')[0]));
    assert.deepEqual([...types].sort(), ['contextmenu', 'touchend', 'touchmove', 'touchstart']);
    assert.deepEqual(seen.events.filter(e => e.endsWith(':false')), [], 'touch events the browser may act on');
    assert.equal(seen.touchAction, 'none');
    assert.match(seen.viewport, /user-scalable=no/);
    assert.match(seen.viewport, /maximum-scale=1\b/);
    done(p);
  });

  it('asks to turn the phone when it is held upright', async () => {
    const p = await phone();
    const turnShown = () => p.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    assert.equal(await turnShown(), false);
    const { width, height } = PHONE.viewport;
    await p.page.setViewport({ ...PHONE.viewport, width: height, height: width, isLandscape: false });
    assert.equal(await turnShown(), true);
    await p.page.setViewport(PHONE.viewport);
    assert.equal(await turnShown(), false);
    done(p);
  });

  it('answers the state the HUD reads back each frame as the browser would, without asking it', async () => {
    // The browser's own getter, counted, is what the page's cache sees as the browser.
    const p = await phone({ beforePage: () => {
      const real = WebGL2RenderingContext.prototype.getParameter;
      window.browserReads = 0;
      window.browserGet = (gl, parameter) => real.call(gl, parameter);
      WebGL2RenderingContext.prototype.getParameter = function (parameter) {
        window.browserReads++;
        return real.call(this, parameter);
      };
    } });
    const result = await p.page.evaluate(async () => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const parameters = { VIEWPORT: gl.VIEWPORT, SCISSOR_BOX: gl.SCISSOR_BOX, BLEND_SRC_RGB: gl.BLEND_SRC_RGB,
        BLEND_DST_RGB: gl.BLEND_DST_RGB, BLEND_SRC_ALPHA: gl.BLEND_SRC_ALPHA, BLEND_DST_ALPHA: gl.BLEND_DST_ALPHA,
        BLEND_EQUATION_RGB: gl.BLEND_EQUATION_RGB, BLEND_EQUATION_ALPHA: gl.BLEND_EQUATION_ALPHA };
      const plain = v => (ArrayBuffer.isView(v) ? [...v] : v);
      const mismatches = [];
      const compare = step => {
        for (const [name, parameter] of Object.entries(parameters)) {
          const answered = plain(gl.getParameter(parameter));
          const truth = plain(window.browserGet(gl, parameter));
          if (JSON.stringify(answered) !== JSON.stringify(truth)) mismatches.push({ step, name, answered, truth });
        }
      };
      compare('before any call');
      const huge = 1 << 30;
      const steps = [
        ['viewport', 1, 2, 300, 200], ['viewport', 0.7, -3.9, 640.5, 360.2], ['viewport', 5, 5, -1, 10],
        ['viewport', 0, 0, huge, huge], ['viewport', NaN, 0, Infinity, 8], ['scissor', 3, 4, 50, 60],
        ['scissor', 0, 0, -5, 5], ['scissor', -10, -20, huge, 7], ['blendFunc', gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA],
        ['blendFunc', 0x1234, gl.ONE], ['blendFuncSeparate', gl.ONE, gl.ZERO, gl.DST_ALPHA, gl.CONSTANT_COLOR],
        ['blendFuncSeparate', gl.CONSTANT_COLOR, gl.CONSTANT_ALPHA, gl.ONE, gl.ONE],
        ['blendEquation', gl.FUNC_SUBTRACT], ['blendEquationSeparate', gl.MIN, gl.MAX], ['blendEquation', 0x1234],
        ['blendEquationSeparate', gl.FUNC_ADD, gl.FUNC_REVERSE_SUBTRACT],
      ];
      for (const [call, ...args] of steps) {
        gl[call](...args);
        compare(`${call}(${args.join(', ')})`);
      }
      while (gl.getError() !== gl.NO_ERROR);
      // Read as the HUD does, frame after frame, between the reads of other state the GL layer
      // makes (those still go to the browser, which answers them in the page): no read of the
      // HUD's state reaches the browser.
      gl.viewport(0, 0, 851, 393);
      const before = window.browserReads;
      for (let frame = 0; frame < 10; frame++) {
        for (const parameter of Object.values(parameters)) gl.getParameter(parameter);
        gl.getParameter(gl.ELEMENT_ARRAY_BUFFER_BINDING);
      }
      const reads = window.browserReads - before - 10;
      // A lost and restored context starts from the defaults again.
      const lose = gl.getExtension('WEBGL_lose_context');
      const restored = new Promise(resolve => gl.canvas.addEventListener('webglcontextrestored', resolve));
      gl.canvas.addEventListener('webglcontextlost', e => {
        e.preventDefault(); // allows the restore
        setTimeout(() => lose.restoreContext());
      });
      lose.loseContext();
      await restored;
      compare('restored');
      return { mismatches, reads };
    });
    assert.deepEqual(result.mismatches, []);
    assert.equal(result.reads, 0, 'reads of the HUD\'s state that went to the browser');
    done(p);
  });

  it('says so plainly when the browser has no WebGL2', async () => {
    const page = await (await context()).newPage();
    await page.emulate(PHONE);
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await page.goto(shared.server.url, { waitUntil: 'load' });
    const outcome = await page.evaluate(() => window.treadwing.ready.then(() => 'started', e => e.message));
    assert.equal(outcome, 'no WebGL2');
    const shown = await page.evaluate(() => ({
      text: document.getElementById('problem').innerText,
      problem: getComputedStyle(document.getElementById('problem')).display !== 'none',
      loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
      game: !!document.querySelector('script[src="treadwing.js"]'),
    }));
    assert.match(shown.text, /WebGL2/);
    assert.deepEqual({ ...shown, text: undefined }, { text: undefined, problem: true, loading: false, game: false });
    const reply = JSON.parse(await page.evaluate(() => window.treadwing.console('scene')));
    assert.equal(reply.ok, false);
  });
});

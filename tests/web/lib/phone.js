// The browser build in headless Chromium as a phone held sideways: the server, the browser, the
// page, the console and real touches aimed with the console's `rect`.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const WEB_DIR = process.env.TW_WEB_DIR || path.join(ROOT, 'build', 'web');

// A Pixel 5 turned sideways: 851x393 CSS pixels at 3 device pixels each, touch, a phone's agent.
const PHONE = puppeteer.KnownDevices['Pixel 5 landscape'];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch (e) { /* not on PATH */ }
  }
  throw new Error('no Chromium: install it (apt-get install chromium) or set CHROMIUM=/path/to/it');
}

// Serves the build on a free port; resolves with the address once the server says it listens.
function startServer(dir = WEB_DIR) {
  if (!fs.existsSync(path.join(dir, 'index.html')))
    throw new Error(`${dir} has no index.html: build it with scripts/web.sh`);
  const child = spawn(path.join(ROOT, 'scripts', 'web_serve.sh'), ['0', '--dir', dir, '--quiet'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    child.once('exit', code => reject(new Error(`web_serve.sh exited with ${code}`)));
    child.stdout.on('data', chunk => {
      seen += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) resolve({ url: m[0], stop: () => child.kill('SIGTERM') });
    });
  });
}

function chromiumArgs(userDataDir) {
  const args = [
    '--headless=new',
    // WebGL2 on the CPU: the machine has no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Nothing from the network but the test server, nothing left behind.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', `--user-data-dir=${userDataDir}`,
    // As a phone's browser: sound waits for a gesture.
    '--autoplay-policy=user-gesture-required',
    // A test's page must keep its frame rate while the runner waits on it.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'treadwing-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: chromiumArgs(userDataDir),
    ignoreDefaultArgs: ['--headless'],
    protocolTimeout: 600000, // a long scenario runs inside one console call
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// One server and one browser for a group of tests: `hooks` is node:test's { before, after }.
// The returned object gains server, browser and close once `before` has run.
function sharedBrowser({ before, after }) {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    Object.assign(shared, await launchBrowser());
  });
  after(async () => {
    if (shared.close) await shared.close();
    if (shared.server) shared.server.stop();
  });
  return shared;
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// One page of the game as a phone. `context` is a browser context: a fresh one has empty
// storage, so saves from another test do not leak in.
class Phone {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.logs = [];
    this.errors = [];
    page.on('console', msg => this.logs.push(msg.text()));
    page.on('pageerror', err => this.errors.push(String(err)));
  }

  // `gestureFree`: the page's scripts run without granting a user activation. Puppeteer's own
  // evaluate grants one on every call, which would let the page start sound before any touch.
  // `beforePage`: a function run in the page ahead of its own scripts.
  static async open(context, url, { query = '', gestureFree = false, beforePage = null } = {}) {
    const page = await context.newPage();
    await page.emulate(PHONE);
    if (beforePage) await page.evaluateOnNewDocument(beforePage);
    const phone = new Phone(page, url + query);
    if (gestureFree) phone.cdp = await page.createCDPSession();
    await phone.load();
    return phone;
  }

  // Runs fn(...args) in the page and gives back what it returns (or resolves to).
  async run(fn, ...args) {
    if (!this.cdp) return this.page.evaluate(fn, ...args);
    const r = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  async load() {
    const started = Date.now();
    await this.page.goto(this.url, { waitUntil: 'load', timeout: 120000 });
    await this.waitReady();
    this.loadMs = Date.now() - started;
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load', timeout: 120000 });
    await this.waitReady();
  }

  async waitReady() {
    // page.js sets window.treadwing as it runs, before the page's load event.
    if (!this.cdp) await this.page.waitForFunction('window.treadwing', { timeout: 60000 });
    await this.run(() => window.treadwing.ready.then(() => true));
  }

  // One console line; the parsed reply.
  async con(line) {
    const reply = await this.run(l => window.treadwing.console(l), line);
    try {
      return JSON.parse(reply);
    } catch (e) {
      throw new Error(`console reply to "${line}" is not JSON: ${reply}`);
    }
  }

  // The value of a query, failing the test with the game's error otherwise.
  async value(line) {
    const reply = await this.con(line);
    if (!reply.ok) throw new Error(`"${line}" failed: ${reply.error}`);
    return reply.value;
  }

  // A UI element's box in CSS pixels: `rect` answers in drawable pixels from the top left.
  async box(objectPath) {
    const [x, y, w, h] = await this.value(`rect ${objectPath}`);
    const s = await this.run(() => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      return { sx: b.width / c.width, sy: b.height / c.height, left: b.left, top: b.top };
    });
    return { x: s.left + x * s.sx, y: s.top + y * s.sy, w: w * s.sx, h: h * s.sy };
  }

  async centre(objectPath) {
    const b = await this.box(objectPath);
    return { x: b.x + b.w / 2, y: b.y + b.h / 2 };
  }

  // A real tap on an element: a finger down and up on its centre, as the touchscreen sends it.
  async tap(objectPath) {
    const { x, y } = await this.centre(objectPath);
    await this.page.touchscreen.tap(x, y);
  }

  // A finger that stays down at a point; the handle has move(x, y) and end().
  fingerAt(x, y) {
    return this.page.touchscreen.touchStart(x, y);
  }

  async fingerOn(objectPath) {
    const { x, y } = await this.centre(objectPath);
    return this.fingerAt(x, y);
  }

  // Polls a query until `test(value)` holds, or fails naming the last value seen.
  async waitFor(line, test, { timeout = 30000, what = line } = {}) {
    const deadline = Date.now() + timeout;
    let last;
    for (;;) {
      const reply = await this.con(line);
      last = reply.ok ? reply.value : reply.error;
      if (reply.ok && test(reply.value)) return reply.value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last)}`);
      await sleep(100);
    }
  }

  waitScene(name, options) {
    return this.waitFor('scene', v => v === name, { what: `scene ${name}`, ...options });
  }

  // Frames the page drew per second over `ms` of real time.
  async fps(ms = 5000) {
    return this.page.evaluate(ms => new Promise(resolve => {
      let frames = 0;
      const start = performance.now();
      const tick = now => {
        frames++;
        if (now - start < ms) requestAnimationFrame(tick);
        else resolve(frames * 1000 / (now - start));
      };
      requestAnimationFrame(tick);
    }), ms);
  }
}

function speedOf(velocity) {
  return Math.hypot(velocity[0], velocity[1], velocity[2]);
}

module.exports = { ROOT, WEB_DIR, PHONE, startServer, launchBrowser, sharedBrowser, Phone, sleep, speedOf, chromiumArgs, findChromium };

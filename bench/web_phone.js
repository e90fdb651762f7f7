#!/usr/bin/env node
// The browser build as a phone (851x393 at 3 device pixels, touch) in headless Chromium with
// SwiftShader: how soon the first screen takes a tap, what a first start transfers, and the
// frame rate while driving in both play scenes at "low" and "medium".
// Usage: node bench/web_phone.js [--runs N] [--seconds S] [--trace DIR] [--dir WEB] [--console LINE]...
//   (build first: scripts/web.sh)
// --dir WEB: the build to serve (default build/web), e.g. a kept copy of another branch's for an A/B.
// --console LINE: a console command run in each driving measurement after the quality is set
// (repeatable), e.g. --console "renderhandover 3000" for an A/B of a renderer setting.
// --trace DIR: after each driving measurement, 2 s of a Chromium trace into DIR/<scene>-<quality>.json
// with where a frame goes (bench/web_trace.js), then 2 s of GPU timer queries per part of the frame
// (bench/web_gpu_split.js). The page then carries the timer's wrappers from its start.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { startServer, launchBrowser, Phone, PHONE, sleep } = require(path.join(__dirname, '..', 'tests', 'web', 'lib', 'phone'));
const { TRACE_CATEGORIES, summariseTrace, printSummary } = require(path.join(__dirname, 'web_trace'));
const { installGpuTimer, measureGpuSplit, printGpuSplit } = require(path.join(__dirname, 'web_gpu_split'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = option('--runs', 3);
const SECONDS = option('--seconds', 10);
const TRACE_DIR = args.includes('--trace') ? args[args.indexOf('--trace') + 1] : null;
const WEB_DIR = args.includes('--dir') ? path.resolve(args[args.indexOf('--dir') + 1]) : undefined;
const CONSOLE_LINES = args.flatMap((a, i) => (a === '--console' && i + 1 < args.length ? [args[i + 1]] : []));
const DIAGNOSE_MS = 2000;
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A first start in a fresh context: navigation to the first frame of the menu, and every byte
// that came over the wire (compressed, as sent).
async function firstStart(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const phone = new Phone(page, url);
  await page.emulate(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const files = new Map();
  cdp.on('Network.responseReceived', e => files.set(e.requestId, { url: e.response.url, bytes: 0, size: 0 }));
  cdp.on('Network.dataReceived', e => { const f = files.get(e.requestId); if (f) f.size += e.dataLength; });
  cdp.on('Network.loadingFinished', e => { const f = files.get(e.requestId); if (f) f.bytes = e.encodedDataLength; });
  await phone.load();
  const readyMs = await page.evaluate(() => window.treadwing.timing.readyMs);
  await sleep(500); // late requests (fonts fetched on demand)
  // A second start from the browser's cache.
  await phone.reload();
  const cachedMs = await page.evaluate(() => window.treadwing.timing.readyMs);
  await context.close();
  const list = [...files.values()];
  return { readyMs, cachedMs, list };
}

async function driving(browser, url, scene, quality) {
  const context = await browser.createBrowserContext();
  try {
    const phone = await Phone.open(context, url, { beforePage: TRACE_DIR ? installGpuTimer : null });
    const ok = async line => {
      const r = await phone.con(line);
      if (!r.ok) throw new Error(`${line}: ${r.error}`);
      return r.value;
    };
    await ok(`graphics ${quality}`);
    for (const line of CONSOLE_LINES) await ok(line);
    if (scene === 'CareerMode') {
      await ok('prefs set CareerMode 1');
      await ok('prefs set ParkingPlace 1');
      await ok('load CareerMode');
      await ok('click /TargetCanvas/Panel/OK');
    } else {
      await ok('prefs set CareerMode 0');
      await ok('load Main');
    }
    // A real finger on the gas for the whole measurement.
    const gas = await phone.fingerOn('/HUD/DrivingPanel/Gas');
    await sleep(3000);
    // Game frames against the page's clock: the game's own clocks may be clamped per frame.
    const sample = () => phone.page.evaluate(() => [JSON.parse(window.treadwing.console('time')).value.frame, performance.now()]);
    const [f0, ms0] = await sample();
    const rafFps = await phone.fps(SECONDS * 1000);
    const [f1, ms1] = await sample();
    const perf = await phone.con('perf');
    const diagnosis = TRACE_DIR ? await diagnose(phone.page, `${scene}-${quality}`) : null;
    await gas.end();
    const frames = f1 - f0;
    const real = (ms1 - ms0) / 1000;
    // The pixels filled each frame: a software rasteriser gets the canvas at its CSS size.
    const drawable = await phone.page.evaluate(() => { const c = document.getElementById('canvas'); return `${c.width}x${c.height}`; });
    return { fps: frames / real, rafFps, drawable, perf: perf.ok ? perf.value : null, diagnosis };
  } finally {
    await context.close();
  }
}

// A trace of the running page, then the GPU's time per part (the queries slow the frames: apart).
async function diagnose(page, name) {
  fs.mkdirSync(TRACE_DIR, { recursive: true });
  const file = path.join(TRACE_DIR, `${name}.json`);
  await page.tracing.start({ path: file, categories: TRACE_CATEGORIES });
  await sleep(DIAGNOSE_MS);
  await page.tracing.stop();
  const trace = summariseTrace(JSON.parse(fs.readFileSync(file, 'utf8')));
  const gpu = await measureGpuSplit(page, DIAGNOSE_MS);
  return { file, trace, gpu };
}

(async () => {
  const server = await startServer(WEB_DIR);
  const { browser, close } = await launchBrowser();
  try {
    const starts = [];
    for (let i = 0; i < RUNS; i++) starts.push(await firstStart(browser, server.url));
    const total = starts[0].list.reduce((s, f) => s + f.bytes, 0);
    console.log(`first screen interactive (navigation to the menu's first frame), median of ${RUNS}: ` +
                `${(median(starts.map(s => s.readyMs)) / 1000).toFixed(2)} s; from the cache ` +
                `${(median(starts.map(s => s.cachedMs)) / 1000).toFixed(2)} s`);
    console.log(`transferred for a first start: ${(total / 1048576).toFixed(2)} MB`);
    for (const f of starts[0].list)
      console.log(`  ${path.basename(new URL(f.url).pathname) || '/'}: ${(f.bytes / 1048576).toFixed(2)} MB sent, ${(f.size / 1048576).toFixed(2)} MB unpacked`);
    for (const scene of ['Main', 'CareerMode']) {
      for (const quality of ['low', 'medium']) {
        const r = await driving(browser, server.url, scene, quality);
        console.log(`"${scene}" driving at ${quality}: ${r.fps.toFixed(1)} fps (game frames over real time; ` +
                    `browser frames ${r.rafFps.toFixed(1)}; drawable ${r.drawable})`);
        if (r.perf) console.log('  perf ' + JSON.stringify(r.perf));
        if (r.diagnosis) {
          console.log(`  trace written to ${r.diagnosis.file}`);
          printSummary(r.diagnosis.trace);
          printGpuSplit(r.diagnosis.gpu);
        }
      }
    }
  } finally {
    await close();
    server.stop();
  }
})().catch(e => { console.error(e); process.exit(1); });

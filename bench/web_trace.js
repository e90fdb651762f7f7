#!/usr/bin/env node
// Where one frame of the browser build goes, from a Chromium trace: the page's main thread (the
// game's step, and how long it sits in GL calls that wait for the GPU process), the GPU process's
// main thread (WebGL commands, the compositor's swap and, inside it, the wait for the software
// rasteriser to finish), and the compositor threads. Used by bench/web_phone.js --trace; run
// alone on a saved trace: node bench/web_trace.js TRACE.json
'use strict';
const fs = require('node:fs');

// What the trace records: the GPU process and compositors, ANGLE's own slices, the page's frames.
const TRACE_CATEGORIES = [
  'toplevel', 'gpu', 'gpu.angle', 'cc', 'viz', 'blink', 'benchmark', 'devtools.timeline',
  'disabled-by-default-gpu.decoder', 'disabled-by-default-gpu.service', 'disabled-by-default-viz.quads',
];

// Complete slices ('X', or 'B'/'E' paired) per thread, and the threads' and processes' names.
function slicesOf(trace) {
  const events = Array.isArray(trace) ? trace : trace.traceEvents;
  const processNames = new Map();
  const threadNames = new Map();
  const open = new Map();
  const slices = [];
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (e.ph === 'M') {
      if (e.name === 'process_name') processNames.set(e.pid, e.args.name);
      if (e.name === 'thread_name') threadNames.set(thread, e.args.name);
    } else if (e.ph === 'X') {
      slices.push({ thread, name: e.name, ts: e.ts, dur: e.dur || 0, cpu: e.tdur, args: e.args });
    } else if (e.ph === 'B') {
      if (!open.has(thread)) open.set(thread, []);
      open.get(thread).push(e);
    } else if (e.ph === 'E') {
      const b = open.get(thread)?.pop();
      if (b) slices.push({ thread, name: b.name, ts: b.ts, dur: e.ts - b.ts, cpu: undefined, args: b.args });
    }
  }
  slices.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const label = thread => `${processNames.get(Number(thread.split(':')[0])) || '?'} / ${threadNames.get(thread) || thread}`;
  return { slices, label };
}

// The thread whose slices include `name` most often (e.g. the page's main thread has the frames).
function threadWith(slices, label, name, processPrefix) {
  const counts = new Map();
  for (const s of slices)
    if (s.name === name && label(s.thread).startsWith(processPrefix)) counts.set(s.thread, (counts.get(s.thread) || 0) + 1);
  return [...counts].sort((a, b) => b[1] - a[1])[0]?.[0];
}

// Time covered by a thread's outermost slices (nested ones counted once).
function busyTime(list) {
  let busy = 0;
  let end = -Infinity;
  for (const s of list) {
    const stop = s.ts + s.dur;
    if (s.ts >= end) { busy += s.dur; end = stop; } else if (stop > end) { busy += stop - end; end = stop; }
  }
  return busy;
}

const total = (list, name) => list.filter(s => s.name === name).reduce((t, s) => t + s.dur, 0);

// The innermost slice of `list` (one thread's, sorted by start) around `inner` whose name matches.
function enclosing(list, inner, pattern) {
  let best = null;
  for (const s of list) {
    if (s.ts > inner.ts) break;
    if (s !== inner && pattern.test(s.name) && s.ts + s.dur >= inner.ts + inner.dur) best = s;
  }
  return best;
}

// The split of one frame, in milliseconds, averaged over the frames shown in the trace.
function summariseTrace(trace) {
  const { slices, label } = slicesOf(trace);
  const byThread = new Map();
  for (const s of slices) {
    if (!byThread.has(s.thread)) byThread.set(s.thread, []);
    byThread.get(s.thread).push(s);
  }
  const page = threadWith(slices, label, 'FireAnimationFrame', 'Renderer');
  const gpu = threadWith(slices, label, 'SkiaOutputSurfaceImplOnGpu::SwapBuffers', 'GPU Process');
  if (!page || !gpu) throw new Error('the trace has no page frames or no GPU process swaps: were the categories recorded?');
  const pageSlices = byThread.get(page);
  const gpuSlices = byThread.get(gpu);
  // Frames shown: the compositor swaps once for each frame the game drew (the page's animation
  // callbacks may be more: a tool's own counter runs as one).
  const frames = gpuSlices.filter(s => s.name === 'SkiaOutputSurfaceImplOnGpu::SwapBuffers').length;
  const first = Math.min(...slices.map(s => s.ts));
  const last = Math.max(...slices.map(s => s.ts + s.dur));
  const perFrame = us => us / 1000 / frames;

  // The page's GL calls that wait for the GPU process: which call, how often, how long.
  const waits = pageSlices.filter(s => s.name === 'CommandBufferProxyImpl::WaitForGetOffset' ||
                                       s.name === 'CommandBufferProxyImpl::WaitForToken');
  const waitsByCall = new Map();
  for (const w of waits) {
    const call = enclosing(pageSlices, w, /^GLES2Implementation::|^WebGL|^DrawingBuffer/)?.name || '(no GL call around it)';
    const v = waitsByCall.get(call) || { count: 0, ms: 0 };
    v.count += 1 / frames;
    v.ms += perFrame(w.dur);
    waitsByCall.set(call, v);
  }
  const pageFrames = total(pageSlices, 'FireAnimationFrame');
  const waited = waits.reduce((t, w) => t + w.dur, 0);

  const swap = total(gpuSlices, 'SkiaOutputSurfaceImplOnGpu::SwapBuffers');
  const finish = total(gpuSlices, 'ContextVk::finishImpl');
  const readback = total(gpuSlices, 'ImageHelper::readPixelsImpl - CPU Readback');
  const gpuBusy = busyTime(gpuSlices);

  const threadBusy = [...byThread].map(([thread, list]) => ({ thread: label(thread), ms: perFrame(busyTime(list)) }))
    .sort((a, b) => b.ms - a.ms);
  return {
    seconds: (last - first) / 1e6,
    frames,
    frameMs: (last - first) / 1000 / frames,
    page: {
      frameCallbacks: perFrame(pageFrames),
      gameWithoutWaits: perFrame(pageFrames - waited),
      waitingForGpuProcess: perFrame(waited),
      waitsPerFrame: waits.length / frames,
      waitsByCall: Object.fromEntries([...waitsByCall].sort((a, b) => b[1].ms - a[1].ms)),
    },
    gpuProcess: {
      busy: perFrame(gpuBusy),
      webglCommands: perFrame(total(gpuSlices, 'WebGL')),
      swap: perFrame(swap),
      swapWaitingForRasteriser: perFrame(finish),
      swapReadbackCopy: perFrame(readback - finish),
      other: perFrame(gpuBusy - swap - total(gpuSlices, 'WebGL')),
    },
    compositor: {
      displayDrawAndSwap: perFrame(total(slices.filter(s => label(s.thread).endsWith('VizCompositorThread')), 'Display::DrawAndSwap')),
      quadsPerFrame: slices.filter(s => s.name === 'SkiaRenderer::DoDrawQuad').length / frames,
    },
    busiestThreads: threadBusy.slice(0, 8),
  };
}

function printSummary(s, say = console.log) {
  const ms = x => `${x.toFixed(1)} ms`;
  say(`  trace: ${s.frames} frames in ${s.seconds.toFixed(1)} s, ${ms(s.frameMs)} a frame`);
  say(`  page main thread: frame callbacks ${ms(s.page.frameCallbacks)}, of them the game ${ms(s.page.gameWithoutWaits)} ` +
      `and waiting for the GPU process ${ms(s.page.waitingForGpuProcess)} in ${s.page.waitsPerFrame.toFixed(1)} round trips`);
  for (const [call, v] of Object.entries(s.page.waitsByCall))
    say(`    ${call}: ${v.count.toFixed(1)} a frame, ${ms(v.ms)}`);
  const g = s.gpuProcess;
  say(`  GPU process main thread: busy ${ms(g.busy)}: WebGL commands ${ms(g.webglCommands)}, compositor swap ${ms(g.swap)} ` +
      `(waiting for the rasteriser to finish ${ms(g.swapWaitingForRasteriser)}, read-back copy ${ms(g.swapReadbackCopy)}), other ${ms(g.other)}`);
  say(`  display compositor: draw and swap ${ms(s.compositor.displayDrawAndSwap)}, ${s.compositor.quadsPerFrame.toFixed(1)} quads a frame`);
  say('  busiest threads (ms a frame): ' + s.busiestThreads.map(t => `${t.thread} ${t.ms.toFixed(1)}`).join('; '));
}

module.exports = { TRACE_CATEGORIES, summariseTrace, printSummary };

if (require.main === module) {
  const file = process.argv[2];
  if (!file) {
    console.error('usage: node bench/web_trace.js TRACE.json');
    process.exit(2);
  }
  printSummary(summariseTrace(JSON.parse(fs.readFileSync(file, 'utf8'))));
}

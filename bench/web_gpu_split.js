// The browser GPU's time per part of the game's frame, from WebGL2 timer queries around every
// draw, blit and clear: the shadow map, the 3D scene, its scale-up onto the canvas, the HUD.
// `installGpuTimer` runs in the page before its own scripts (Phone.open's beforePage) and waits
// until `window.__twGpuSplit.start()`; `stop()` then resolves, a few frames later, with the
// times. Each query makes the software rasteriser finish the call before the next one starts,
// so the frame rate drops while it runs and the parts add up to more than a frame without them:
// it tells the shares, not the frame rate.
'use strict';

function installGpuTimer() {
  const P = WebGL2RenderingContext.prototype;
  const DRAW_FRAMEBUFFER_ONLY = 0x8CA8;  // READ_FRAMEBUFFER: a blit's source, not where draws go
  const DEPTH_BUFFER_BIT = 0x100;
  const COLOR_ATTACHMENT0 = 0x8CE0;
  let target = null;                       // the bound draw framebuffer, null for the canvas
  const hasColour = new WeakSet();         // framebuffers with a colour attachment
  let timing = false;
  let ext = null;
  let records = [];

  const bind = P.bindFramebuffer;
  P.bindFramebuffer = function (kind, framebuffer) {
    if (kind !== DRAW_FRAMEBUFFER_ONLY) target = framebuffer;
    return bind.call(this, kind, framebuffer);
  };
  for (const name of ['framebufferTexture2D', 'framebufferRenderbuffer']) {
    const attach = P[name];
    P[name] = function (kind, attachment, ...rest) {
      if (attachment === COLOR_ATTACHMENT0 && target) hasColour.add(target);
      return attach.call(this, kind, attachment, ...rest);
    };
  }
  const where = () => (!target ? 'canvas' : hasColour.has(target) ? 'colour target' : 'depth-only target');
  const partOf = (name, args) => {
    if (name === 'blitFramebuffer') return args[8] & DEPTH_BUFFER_BIT ? `depth copy into ${where()}` : `colour blit onto ${where()}`;
    if (name === 'clear') return `clear of ${where()}`;
    return `${name} into ${where()}`;
  };
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'blitFramebuffer', 'clear']) {
    const call = P[name];
    P[name] = function (...args) {
      if (!timing || !ext) return call.apply(this, args);
      const query = this.createQuery();
      this.beginQuery(ext.TIME_ELAPSED_EXT, query);
      call.apply(this, args);
      this.endQuery(ext.TIME_ELAPSED_EXT);
      records.push({ gl: this, query, part: partOf(name, args) });
    };
  }
  // The game's own frame count: its loop is not tied to the browser's animation frames.
  const gameFrame = () => JSON.parse(window.treadwing.console('time')).value.frame;
  let firstFrame = 0;

  window.__twGpuSplit = {
    // false where the browser offers no timer queries
    start(gl) {
      ext = gl.getExtension('EXT_disjoint_timer_query_webgl2');
      if (!ext) return false;
      records = [];
      firstFrame = gameFrame();
      timing = true;
      return true;
    },
    // Resolves with { frames, parts: { part: { ms, calls } per frame } } once every result is in.
    stop() {
      timing = false;
      const frames = Math.max(1, gameFrame() - firstFrame);
      const taken = records;
      return new Promise(resolve => {
        const poll = () => {
          const last = taken[taken.length - 1];
          if (last && !last.gl.getQueryParameter(last.query, last.gl.QUERY_RESULT_AVAILABLE)) return requestAnimationFrame(poll);
          const parts = {};
          let disjoint = false;
          for (const r of taken) {
            const p = (parts[r.part] ||= { ms: 0, calls: 0 });
            p.ms += r.gl.getQueryParameter(r.query, r.gl.QUERY_RESULT) / 1e6 / frames;
            p.calls += 1 / frames;
            r.gl.deleteQuery(r.query);
          }
          if (last) disjoint = last.gl.getParameter(ext.GPU_DISJOINT_EXT);
          resolve({ frames, disjoint, parts });
        };
        poll();
      });
    },
  };
}

// Times `ms` of the running game; the page must have been opened with installGpuTimer.
async function measureGpuSplit(page, ms) {
  const started = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return window.__twGpuSplit.start(canvas.getContext('webgl2'));
  });
  if (!started) return null;
  await new Promise(resolve => setTimeout(resolve, ms));
  return page.evaluate(() => window.__twGpuSplit.stop());
}

function printGpuSplit(split, say = console.log) {
  if (!split) return say('  GPU split: this browser offers no timer queries');
  const parts = Object.entries(split.parts).sort((a, b) => b[1].ms - a[1].ms);
  const sum = parts.reduce((t, [, p]) => t + p.ms, 0);
  say(`  GPU time a frame by part (timer queries, ${split.frames} frames${split.disjoint ? ', disjoint: unreliable' : ''}): ${sum.toFixed(1)} ms`);
  for (const [part, p] of parts) say(`    ${part}: ${p.ms.toFixed(2)} ms in ${p.calls.toFixed(1)} calls (${(100 * p.ms / sum).toFixed(0)}%)`);
}

module.exports = { installGpuTimer, measureGpuSplit, printGpuSplit };

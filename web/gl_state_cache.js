// WebGL state the game's HUD renderer reads back every frame, answered in the page.
//
// Before it draws, the HUD renderer saves the viewport, the scissor box and the blend functions
// and equations so it can put them back after; the browser keeps none of these in the page, so
// each read is a round trip to the GPU process that waits until that process has worked through
// every command sent before it (on a software GPU, most of a frame). Here each setter records
// what it set and the getter answers from the record. A value is only recorded when the call
// cannot have failed; a call that may have (a value this file does not know, a refused size)
// and a lost context drop the record, so the next read asks the browser again.
'use strict';
(function () {
  const Context = window.WebGL2RenderingContext;
  if (typeof Context !== 'function') return;
  const P = Context.prototype;
  const VIEWPORT = 0x0BA2;
  const SCISSOR_BOX = 0x0C10;
  const MAX_VIEWPORT_DIMS = 0x0D3A;
  const BLEND_SRC_RGB = 0x80C9;
  const BLEND_DST_RGB = 0x80C8;
  const BLEND_SRC_ALPHA = 0x80CB;
  const BLEND_DST_ALPHA = 0x80CA;
  const BLEND_EQUATION_RGB = 0x8009;
  const BLEND_EQUATION_ALPHA = 0x883D;
  const BLEND_FACTORS = new Set([
    0, 1, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307, 0x0308,  // ZERO .. SRC_ALPHA_SATURATE
    0x8001, 0x8002, 0x8003, 0x8004,                                                  // CONSTANT_COLOR .. ONE_MINUS_CONSTANT_ALPHA
  ]);
  const CONSTANT_COLOUR = new Set([0x8001, 0x8002]);
  const CONSTANT_ALPHA = new Set([0x8003, 0x8004]);
  const BLEND_EQUATIONS = new Set([0x8006, 0x8007, 0x8008, 0x800A, 0x800B]);  // ADD, MIN, MAX, SUBTRACT, REVERSE_SUBTRACT
  const CACHED = new Set([VIEWPORT, SCISSOR_BOX, BLEND_SRC_RGB, BLEND_DST_RGB, BLEND_SRC_ALPHA, BLEND_DST_ALPHA,
                          BLEND_EQUATION_RGB, BLEND_EQUATION_ALPHA]);

  const realGet = P.getParameter;
  const records = new WeakMap();  // context -> Map(parameter -> value)
  const maxViewport = new WeakMap();
  const watched = new WeakSet();
  const recordOf = gl => {
    let r = records.get(gl);
    if (!r) records.set(gl, (r = new Map()));
    if (!watched.has(gl)) {
      watched.add(gl);
      // A restored context starts from the defaults again.
      gl.canvas.addEventListener('webglcontextrestored', () => records.delete(gl));
    }
    return r;
  };
  const copy = v => (v instanceof Int32Array ? new Int32Array(v) : v);

  P.getParameter = function (parameter) {
    if (!CACHED.has(parameter)) return realGet.call(this, parameter);
    if (this.isContextLost()) {
      records.delete(this);
      return realGet.call(this, parameter);
    }
    const r = recordOf(this);
    if (!r.has(parameter)) r.set(parameter, copy(realGet.call(this, parameter)));
    return copy(r.get(parameter));
  };

  // Wraps a setter: `record(r, ...args)` runs only after the browser took the call.
  function remember(name, record) {
    const set = P[name];
    if (typeof set !== 'function') return;
    P[name] = function (...args) {
      const result = set.apply(this, args);
      if (this.isContextLost()) records.delete(this);
      else record.call(this, recordOf(this), ...args);
      return result;
    };
  }

  // The box as the browser stores it: WebGL's integer conversion, the size clamped to the limit.
  function box(gl, x, y, width, height, clamp) {
    const b = new Int32Array([x, y, width, height]);
    if (b[2] < 0 || b[3] < 0) return null;  // refused
    if (clamp) {
      let max = maxViewport.get(gl);
      if (!max) maxViewport.set(gl, (max = realGet.call(gl, MAX_VIEWPORT_DIMS)));
      b[2] = Math.min(b[2], max[0]);
      b[3] = Math.min(b[3], max[1]);
    }
    return b;
  }
  function keepBox(r, parameter, b) {
    if (b) r.set(parameter, b);
    else r.delete(parameter);
  }
  remember('viewport', function (r, x, y, width, height) { keepBox(r, VIEWPORT, box(this, x, y, width, height, true)); });
  remember('scissor', function (r, x, y, width, height) { keepBox(r, SCISSOR_BOX, box(this, x, y, width, height, false)); });

  const enumOf = v => Number(v) >>> 0;
  function blend(r, srcRgb, dstRgb, srcAlpha, dstAlpha) {
    const factors = [srcRgb, dstRgb, srcAlpha, dstAlpha].map(enumOf);
    const [s, d] = factors;
    const valid = factors.every(f => BLEND_FACTORS.has(f)) &&
      // WebGL refuses a constant colour with a constant alpha between source and destination.
      !((CONSTANT_COLOUR.has(s) && CONSTANT_ALPHA.has(d)) || (CONSTANT_ALPHA.has(s) && CONSTANT_COLOUR.has(d)));
    const params = [BLEND_SRC_RGB, BLEND_DST_RGB, BLEND_SRC_ALPHA, BLEND_DST_ALPHA];
    params.forEach((p, i) => (valid ? r.set(p, factors[i]) : r.delete(p)));
  }
  remember('blendFunc', function (r, src, dst) { blend(r, src, dst, src, dst); });
  remember('blendFuncSeparate', function (r, srcRgb, dstRgb, srcAlpha, dstAlpha) { blend(r, srcRgb, dstRgb, srcAlpha, dstAlpha); });
  function equation(r, rgb, alpha) {
    const modes = [rgb, alpha].map(enumOf);
    const valid = modes.every(m => BLEND_EQUATIONS.has(m));
    [BLEND_EQUATION_RGB, BLEND_EQUATION_ALPHA].forEach((p, i) => (valid ? r.set(p, modes[i]) : r.delete(p)));
  }
  remember('blendEquation', function (r, mode) { equation(r, mode, mode); });
  remember('blendEquationSeparate', function (r, rgb, alpha) { equation(r, rgb, alpha); });
})();

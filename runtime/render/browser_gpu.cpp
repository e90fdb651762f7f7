#include "runtime/render/browser_gpu.h"

#include <emscripten.h>

#include "runtime/render/graphics_quality.h"

#include <cstdlib>

namespace tw {
namespace {

// clang-format off
// Before the game's own context exists (the window is sized by what the GPU can fill) a
// throwaway context on a canvas of its own is asked, and released at once.
EM_JS(char*, tw_gpu_renderer, (), {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  var probe = null;
  if (!gl && typeof document !== "undefined") {
    probe = document.createElement("canvas").getContext("webgl2");
    gl = probe;
  }
  var name = "";
  if (gl) {
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  }
  if (probe) {
    var lose = probe.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
  }
  return allocateUTF8(String(name || ""));
});

EM_JS(int, tw_gpu_on_phone, (), {
  var touch = typeof navigator !== "undefined" && navigator.maxTouchPoints > 0;
  var small = typeof screen !== "undefined" && Math.min(screen.width, screen.height) <= 600;
  var mobile = typeof navigator !== "undefined" && /Android|iPhone|iPad|Mobile/.test(navigator.userAgent);
  return (touch && small) || mobile ? 1 : 0;
});
// clang-format on

}  // namespace

BrowserGpu browserGpu() {
  BrowserGpu gpu;
  if (char* name = tw_gpu_renderer()) {
    gpu.renderer = name;
    std::free(name);
  }
  gpu.phone = tw_gpu_on_phone() != 0;
  gpu.software = defaultQualityFor(gpu.renderer) == GraphicsQuality::Low;
  return gpu;
}

}  // namespace tw

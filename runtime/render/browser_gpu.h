#pragma once
// What the page can tell about the GPU: browsers report "WebKit WebGL" as the GL renderer, and
// give the real name only through WEBGL_debug_renderer_info (when they allow it). Browser build.
#include <string>

namespace tw {

struct BrowserGpu {
  std::string renderer;  // the unmasked renderer name, else the masked one
  bool phone = false;    // a touch screen the size of a phone, or a mobile browser
  bool software = false; // a software rasteriser (it pays for every pixel it fills)
};

// Works before the game's GL context exists (then a throwaway context is asked).
BrowserGpu browserGpu();

}  // namespace tw

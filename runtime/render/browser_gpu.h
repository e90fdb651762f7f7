#pragma once
// What the page can tell about the GPU: browsers report "WebKit WebGL" as the GL renderer, and
// give the real name only through WEBGL_debug_renderer_info (when they allow it). Browser build.
#include <string>

namespace tw {

struct BrowserGpu {
  std::string renderer;  // the unmasked renderer name, else the masked one
  bool phone = false;    // a touch screen the size of a phone, or a mobile browser
};

BrowserGpu browserGpu();

}  // namespace tw

#include "app/window_loop.h"

#include <cstdio>
#include <cstdlib>

namespace tw::app {

int runWindowed(GameApp&, const WindowOptions&, const std::string&, bool) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::fprintf(stderr,
                 "treadwing: no display to open a window on. Run it headless with --headless "
                 "(add --script FILE or --console), or give it a virtual display: "
                 "xvfb-run -a -s \"-screen 0 1280x720x24\" treadwing\n");
    return 2;
  }
  std::fprintf(stderr, "treadwing: this build has no window yet; use --headless\n");
  return 2;
}

}  // namespace tw::app

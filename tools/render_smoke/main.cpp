// Opens a window (or an offscreen context), draws the demo city, saves a screenshot and checks
// that it shows a picture rather than one flat colour. Also reports frames per second.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" render_smoke --out city.png
#include <chrono>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "runtime/render/image_file.h"
#include "runtime/render/render_types.h"
#include "runtime/render/renderer.h"
#include "runtime/render/window.h"
#include "tools/render_smoke/demo_city.h"

namespace {

// A picture, not a blank: many pixels differ from the first one and brightness varies widely.
bool looksLikeAPicture(const tw::Image& image, std::string& why) {
  // An empty image never enters the loop, so this pointer is not read then, and the result is
  // false because 0 is not greater than 0.
  const uint8_t* first = image.rgba.data();
  std::size_t differing = 0;
  int lo = 255, hi = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) ++differing;
    // Weights 3, 6 and 1 add up to 10, so white stays at 255 and green counts most, roughly as the
    // eye sees it.
    int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    lo = std::min(lo, luma);
    hi = std::max(hi, luma);
  }
  std::size_t pixels = image.rgba.size() / 4;
  why = std::to_string(differing * 100 / (pixels ? pixels : 1)) + "% of pixels differ from the corner; brightness " +
        std::to_string(lo) + ".." + std::to_string(hi);
  // Both tests must pass. At 1280x720 more than 92160 pixels have to differ, and the brightness
  // range must be at least 61, so a faint gradient or a few stray pixels do not count as a
  // picture.
  return differing > pixels / 10 && hi - lo > 60;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the demo city, saves a screenshot and checks it is not blank"};
  std::string out = "render_smoke.png";
  std::string content = TW_CONTENT_DIR;
  int buildings = 500, frames = 60, width = 1280, height = 720;
  bool offscreen = false, noShadows = false;
  app.add_option("--out", out, "PNG to write");
  app.add_option("--content", content, "content directory (textures under textures/)");
  app.add_option("--buildings", buildings, "boxes in the city")->check(CLI::Range(0, 20000));
  app.add_option("--frames", frames, "frames to draw and time")->check(CLI::Range(1, 100000));
  app.add_option("--width", width)->check(CLI::Range(16, 8192));
  app.add_option("--height", height)->check(CLI::Range(16, 8192));
  app.add_flag("--offscreen", offscreen, "hidden context instead of a window");
  app.add_flag("--no-shadows", noShadows, "switch the shadow map off");
  // Returns from main on --help or a bad option, before a world or window exists.
  CLI11_PARSE(app, argc, argv);

  tw::WorldConfig config;
  config.contentDir = content;
  tw::World world(config);
  world.log().setEcho(true);
  tw::registerRenderTypes(world.types());

  tw::WindowConfig wc;
  wc.title = "Treadwing render smoke";
  wc.width = width;
  wc.height = height;
  // Waiting for the display would cap the measured rate at its refresh rate.
  wc.vsync = false;
  tw::WindowResult opened = offscreen ? tw::Window::openOffscreen(width, height) : tw::Window::open(wc);
  if (!opened) {
    std::fprintf(stderr, "render_smoke: %s\nrun with --offscreen, or under xvfb-run -a -s \"-screen 0 1280x720x24\"\n",
                 tw::failedText(opened.failure()).c_str());
    // Exit code 2 means that nothing could be drawn because the window or renderer was not made; 1
    // means that the screenshot failed or looks blank.
    return 2;
  }
  tw::Window& window = **opened;
  world.addSystem(std::make_unique<tw::VisibilitySystem>());
  tw::RendererResult made = tw::Renderer::create(world);
  if (!made) {
    std::fprintf(stderr, "render_smoke: %s\n", tw::failedText(made.failure()).c_str());
    return 2;
  }
  // The world takes over the renderer, and `made` is spent after the move; use the returned
  // reference from here on.
  tw::Renderer& renderer = world.addSystem(std::move(made).value());
  renderer.setShadows(!noShadows);
  renderer.setViewport(window.drawableSize());
  // Only the building count is given, so the seed keeps its default and runs with equal counts are
  // comparable.
  tw::demo::buildCity(world, {buildings});

  // The first frames load textures and meshes; time the steady ones.
  for (int i = 0; i < 3; ++i) {
    world.runFrame(1.0 / 60);
    window.present();
  }
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames && !window.closeRequested(); ++i) {
    window.pollEvents();
    if (window.resizedSinceLastPoll()) renderer.setViewport(window.drawableSize());
    // The step is fixed rather than measured, so the world advances by the same time per frame on
    // a slow or fast machine.
    world.runFrame(1.0 / 60);
    // The last frame is left unpresented, because a swap may leave the back buffer undefined
    // before the screenshot is taken. With 60 frames, 59 are presented here.
    if (i + 1 < frames) window.present();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const tw::RenderStats& s = renderer.stats();
  std::printf("%d frames at %dx%d: %.1f fps (%d draw calls, %d instances, %d shadow instances, %d culled)\n", frames,
              renderer.viewport().width, renderer.viewport().height, frames / seconds, s.drawCalls, s.instances,
              s.shadowInstances, s.culled);

  if (tw::RenderStatus shot = renderer.screenshot(out); !shot.ok()) {
    std::fprintf(stderr, "render_smoke: %s\n", tw::failedText(shot.failure()).c_str());
    return 1;
  }
  tw::Image image;
  // Reads the saved file back instead of checking pixels in memory, so a fault in writing the PNG
  // fails the run too.
  if (tw::RenderStatus read = tw::loadPng(out, image); !read.ok()) {
    std::fprintf(stderr, "render_smoke: %s\n", tw::failedText(read.failure()).c_str());
    return 1;
  }
  std::string why;
  bool ok = looksLikeAPicture(image, why);
  std::printf("%s: %s (%s)\n", out.c_str(), ok ? "a picture" : "BLANK", why.c_str());
  return ok ? 0 : 1;
}

/*
 * Registers console commands that read or change how the picture is drawn. Each handler asks the
 * presenter function for the current Presenter when it runs, so commands can be registered before
 * a window exists, and fails with a message when there is none. Where the argument is optional,
 * leaving it out queries the current value; a valid one sets it through the Presenter or its
 * Renderer, and anything else returns the usage.
 */
#include "app/render_commands.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "app/presenter.h"
#include "runtime/render/renderer.h"

namespace tw::app {

void addRenderCommands(console::Console& console, std::function<Presenter*()> presenter) {
  console.add("perfgraph", "perfgraph true|false", [presenter](console::Context&, const console::Args& a) {
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false")) return console::Result::fail("usage: perfgraph true|false");
    Presenter* p = presenter();
    if (!p) return console::Result::fail("perfgraph needs a window");
    p->setPerfOverlay(a[0] == "true");
    return console::Result::action();
  });
  console.add("graphics", "graphics [low|medium|high]", [presenter](console::Context&, const console::Args& a) {
    Presenter* p = presenter();
    if (!p) return console::Result::fail("graphics needs a window (or a screenshot first)");
    if (a.size() == 0) return console::Result::query(std::string(qualityName(p->renderer().quality())));
    // Too many arguments give nullopt just as an unknown name does, so one check below answers
    // both.
    const auto q = a.size() == 1 ? qualityFromName(a[0]) : std::nullopt;
    if (!q) return console::Result::fail("usage: graphics [low|medium|high]");
    p->renderer().setQuality(*q);
    return console::Result::action();
  });
  console.add("renderscale", "renderscale [SCALE]", [presenter](console::Context&, const console::Args& a) {
    Presenter* p = presenter();
    if (!p) return console::Result::fail("renderscale needs a window");
    if (a.size() == 0) return console::Result::query(p->renderer().renderScale());
    char* end = nullptr;
    const float s = a.size() == 1 ? std::strtof(a[0].c_str(), &end) : 0.0f;
    // end stays null when the argument count is wrong, and points at the "x" of "0.5x". Writing
    // !(s > 0) instead of s <= 0 also turns away NaN, which strtof accepts; an empty argument
    // parses as 0 and fails here too.
    if (!end || *end != 0 || !(s > 0)) return console::Result::fail("usage: renderscale [SCALE in 0.25..1]");
    p->renderer().setRenderScale(s);
    return console::Result::action();
  });
  console.add("renderbatching", "renderbatching [true|false]", [presenter](console::Context&, const console::Args& a) {
    Presenter* p = presenter();
    if (!p) return console::Result::fail("renderbatching needs a window");
    if (a.size() == 0) return console::Result::query(p->renderer().batching());
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false"))
      return console::Result::fail("usage: renderbatching [true|false]");
    p->renderer().setBatching(a[0] == "true");
    return console::Result::action();
  });
  console.add("renderhandover", "renderhandover [TRIANGLES]", [presenter](console::Context&, const console::Args& a) {
    Presenter* p = presenter();
    if (!p) return console::Result::fail("renderhandover needs a window");
    if (a.size() == 0) return console::Result::query(p->renderer().handoverTriangles());
    char* end = nullptr;
    const long n = a.size() == 1 ? std::strtol(a[0].c_str(), &end, 10) : -1;
    // 0 is a valid setting here, so text without digits, which strtol also turns into 0, has to be
    // told apart by end not having moved. "12k" fails because end stops at the "k", and a wrong
    // argument count leaves end null.
    if (!end || end == a[0].c_str() || *end != 0 || n < 0)
      return console::Result::fail("usage: renderhandover [TRIANGLES, 0 for whole passes]");
    p->renderer().setHandoverTriangles(n);
    return console::Result::action();
  });
  console.add("renderstats", "renderstats", [presenter](console::Context&, const console::Args&) {
    Presenter* p = presenter();
    if (!p) return console::Result::fail("renderstats needs a window");
    const RenderStats& s = p->renderer().stats();
    // The counts are copied into the JSON as they stand at the call, so the answer does not change
    // with later frames.
    return console::Result::query(console::Json{{"drawCalls", s.drawCalls},
                                                {"instances", s.instances},
                                                {"shadowInstances", s.shadowInstances},
                                                {"culled", s.culled},
                                                {"triangles", s.triangles},
                                                {"shadowTriangles", s.shadowTriangles},
                                                {"shadowRebuilds", s.shadowRebuilds},
                                                {"staticBatches", s.staticBatches}});
  });
}

}  // namespace tw::app

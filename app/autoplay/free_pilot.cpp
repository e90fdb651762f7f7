#include "app/autoplay/free_pilot.h"

#include <cstdio>

#include "app/autoplay/road_driver.h"
#include "game/freemode/playarea.h"
#include "runtime/ui/button.h"

namespace tw::app::autoplay {
namespace {

bool active(World& w, const char* path) {
  Object* o = w.findPath(path);
  return o && o->activeInHierarchy();
}

class FreePilot {
 public:
  explicit FreePilot(GameApp& app) : app_(app), w_(app.world()) {}
  FreeRun play();

 private:
  bool run(const std::string& command) { return app_.console().execute(command)->ok; }
  game::playarea* fuel() {
    Object* cam = w_.findWithTag("MainCamera");
    return cam ? cam->getComponent<game::playarea>() : nullptr;
  }
  Object* nextRing(Vec3 from);
  // Frames until `done` holds, at most `seconds` of frames; false when it never did.
  template <class F>
  bool frameUntil(double seconds, F done) {
    for (int i = 0; i < seconds * app_.options().fps; ++i) {
      if (done()) return true;
      app_.runFrame();
    }
    return done();
  }
  bool driveUntilDry(FreeRun& out);
  bool refuel(FreeRun& out);

  GameApp& app_;
  World& w_;
  RoadDriver road_{w_};
};

// The nearest ring on a road: rings in the air are the career pilot's business.
Object* FreePilot::nextRing(Vec3 from) {
  Object* group = w_.findPath("/CheckPoints/OnRoads");
  Object* best = nullptr;
  float bestDistance = 1e9f;
  if (group)
    for (const auto& c : group->children()) {
      if (!c->activeInHierarchy() || c->markedForRemoval()) continue;
      const float d = flat(c->transform().position(), from);
      if (d > 8.0f && d < bestDistance) {
        best = c.get();
        bestDistance = d;
      }
    }
  return best;
}

bool FreePilot::driveUntilDry(FreeRun& out) {
  Object* tank = w_.findWithTag("PlayerCar");
  if (!tank) return false;
  Ref<Object> ring;
  Vec3 last = tank->transform().position(), still = last;
  double stillSince = 0, ringSince = 0;
  int stuckTries = 0;
  bool aiming = false;  // a ring was chosen: its disappearance is a collection
  const double start = w_.time().gameTime;
  const auto frames = static_cast<long>((out.fullTank + 60.0) * app_.options().fps);
  for (long i = 0; i < frames; ++i) {
    if (active(w_, "/LowFuelAlert")) {
      out.drySeconds = w_.time().gameTime - start;
      road_.release();
      return true;
    }
    const Vec3 pos = tank->transform().position();
    const double now = w_.time().gameTime;
    // A ring gone (collected) or out of reach for a long while: the next nearest.
    const bool collected = aiming && (!ring.get() || !ring->activeInHierarchy() || ring->markedForRemoval());
    if (collected || !ring.get() || now - ringSince > 40.0) {
      if (collected) ++out.rings;
      ring = nextRing(pos);
      aiming = ring.get() != nullptr;
      ringSince = now;
    }
    if (ring.get()) road_.drive(*tank, ring->transform().position());
    if (glm::distance(pos, still) > 1.0f) {
      still = pos;
      stillSince = now;
      stuckTries = 0;
    } else if (now - stillSince > 3.0) {
      if (stuckTries++ == 0) road_.backAway(90);
      else if (run("click /HUD/ResetButton")) {
        ++out.resets;
        stuckTries = 0;
      }
      stillSince = now;
    }
    app_.runFrame();
    out.metres += glm::distance(tank->transform().position(), last);
    last = tank->transform().position();
  }
  return false;
}

bool FreePilot::refuel(FreeRun& out) {
  game::playarea* p = fuel();
  // The refuel button on the out-of-fuel panel asks the ad manager for the video the network
  // was told to have; its close button works once the video's countdown is over.
  if (!p || !run("click handler:playarea.ReFuel")) return false;
  auto closable = [&] {
    Object* close = w_.findPath("/AdsOverlay/AdScreen/Close");
    const Button* b = close ? close->getComponent<Button>() : nullptr;
    return b && b->canBeUsed();
  };
  if (!frameUntil(30.0, closable)) {
    out.problem = "the rewarded video never opened or never became closable";
    return false;
  }
  if (!run("click /AdsOverlay/AdScreen/Close")) return false;
  if (!frameUntil(1.0, [&] { return !active(w_, "/LowFuelAlert"); })) {
    out.problem = "the out-of-fuel panel stayed open after the video";
    return false;
  }
  out.fuelAfterRefuel = p->TimeS;
  // The clock runs again: two seconds of play cost fuel.
  Object* tank = w_.findWithTag("PlayerCar");
  for (int i = 0; i < 2 * app_.options().fps; ++i) {
    if (tank) road_.drive(*tank, tank->transform().position() + tank->transform().forward() * 30.0f);
    app_.runFrame();
  }
  road_.release();
  out.clockRunsAgain = w_.time().timeScale > 0.0 && p->TimeS < out.fuelAfterRefuel;
  return true;
}

FreeRun FreePilot::play() {
  FreeRun out;
  // Through the console, so a recording of the run keeps them: the free mode, and a rewarded
  // video ready for the ad manager's first request.
  if (!run("prefs set CareerMode 0") || !run("ads queue rewarded ok") || !run("load Main")) {
    out.problem = "the free mode did not load";
    return out;
  }
  if (game::playarea* p = fuel()) out.fullTank = p->fullTank > 0 ? p->fullTank : p->TimeS;
  if (!driveUntilDry(out)) {
    if (out.problem.empty()) out.problem = "the fuel never ran out";
    return out;
  }
  if (w_.time().timeScale != 0.0) out.problem = "out of fuel, yet the world did not stop";
  else if (!refuel(out) && out.problem.empty()) out.problem = "the refuel button did not work";
  else if (out.fuelAfterRefuel != out.fullTank)
    out.problem = "the refuel gave " + std::to_string(out.fuelAfterRefuel) + " s, not the full tank";
  else if (!out.clockRunsAgain) out.problem = "after the refuel the fuel clock did not run";
  return out;
}

}  // namespace

FreeRun playFreeMode(GameApp& app) { return FreePilot(app).play(); }

std::string freeReport(const FreeRun& r, double wallSeconds) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "# Free mode autopilot\n\n"
                "| full tank (s) | dry after (s) | driven (m) | rings | resets | fuel after the video (s) | clock runs | result |\n"
                "|---:|---:|---:|---:|---:|---:|---|---|\n"
                "| %d | %.1f | %.0f | %d | %d | %d | %s | %s |\n\nwall time %.1f s\n",
                r.fullTank, r.drySeconds, r.metres, r.rings, r.resets, r.fuelAfterRefuel, r.clockRunsAgain ? "yes" : "no",
                r.problem.empty() ? "refuelled" : r.problem.c_str(), wallSeconds);
  return text;
}

}  // namespace tw::app::autoplay

#pragma once
// Small components the core tests observe the world with.
#include <string>
#include <vector>

#include "runtime/core/world.h"

namespace tw::test {

// Records every lifecycle step it receives, tagged with its own label.
class Recorder : public Component {
 public:
  std::string label = "r";
  std::vector<std::string>* journal = nullptr;
  int frames = 0, physicsSteps = 0, afterFrames = 0;
  Ref<Object> target;

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onFrame() override { ++frames; note("frame"); }
  void onPhysicsStep() override { ++physicsSteps; }
  void onAfterFrame() override { ++afterFrames; note("after"); }
  void onDestroy() override { note("destroy"); }
  void Ping(int n) { note("ping" + std::to_string(n)); }

 private:
  void note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

// Counts routine steps: waits 1 s of game time, then 1 s of real time, forever.
class Ticker : public Component {
 public:
  int gameTicks = 0, realTicks = 0;
  Routine GameLoop() {
    for (;;) {
      co_await waitSeconds(1.0);
      ++gameTicks;
    }
  }
  Routine RealLoop() {
    for (;;) {
      co_await waitRealSeconds(1.0);
      ++realTicks;
    }
  }
  void Later() { ++gameTicks; }
};

// Keeps its object across scene loads from its creation step, as a manager does.
class Keeper : public Component {
 public:
  void onCreate() override { world().keepAcrossLoads(object()); }
};

inline void registerTestTypes(TypeRegistry& t) {
  t.add<Keeper>("Keeper");
  t.add<Recorder>("Recorder").field("label", &Recorder::label).field("target", &Recorder::target).handler("Ping", &Recorder::Ping);
  t.add<Ticker>("Ticker").field("gameTicks", &Ticker::gameTicks).handler("Later", &Ticker::Later);
}

}  // namespace tw::test

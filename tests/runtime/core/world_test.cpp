#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/core/tag_lookup.h"
#include "tests/runtime/core/test_components.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { registerTestTypes(world.types()); }
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
  // The step lists and lookups must read as a walk of the whole hierarchy reads, in its order:
  // the components of each type, the frame steps as they run (a frame runs here), the tag
  // lookups. `step` names the change before, for the failure message.
  void expectStepListsAgreeWithAWalk(const std::string& step) {
    std::vector<Component*> recorders, tickers;
    std::vector<Object*> tagged;
    world.forEachObject([&](Object& o) {
      if (!o.activeInHierarchy() || o.markedForRemoval()) return true;
      if (o.tag() == "T") tagged.push_back(&o);
      for (const auto& c : o.components()) {
        if (dynamic_cast<Recorder*>(c.get())) recorders.push_back(c.get());
        if (dynamic_cast<Ticker*>(c.get())) tickers.push_back(c.get());
      }
      return true;
    });
    auto listed = [&](auto view) {
      std::vector<Component*> out;
      for (Component* c : view) out.push_back(c);
      return out;
    };
    EXPECT_EQ(listed(world.componentsOfType<Recorder>()), recorders) << step;
    EXPECT_EQ(listed(world.componentsOfType<Ticker>()), tickers) << step;
    EXPECT_EQ(world.findAllWithTag("T"), tagged) << step;
    // Taken before the frame: a component removed meanwhile is freed at its end.
    std::vector<std::string> ran, expected;
    for (Component* c : recorders)
      if (c->enabled()) expected.push_back(static_cast<Recorder*>(c)->label + ":frame");
    journal.clear();
    frames(1);
    for (const std::string& line : journal)
      if (line.ends_with(":frame")) ran.push_back(line);
    EXPECT_EQ(ran, expected) << step;
  }
  // Before the world: its objects' recorders still write to it as the world is torn down.
  std::vector<std::string> journal;
  World world;
};

TEST_F(WorldTest, LifecycleRunsCreateAndEnableAtOnceStartBeforeFirstFrame) {
  Object& o = world.createObject("A");
  auto& r = o.addComponent<Recorder>();
  r.journal = &journal;  // set after creation: the first steps are checked through counts
  EXPECT_EQ(r.frames, 0);
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:start", "r:frame", "r:after"}));
  journal.clear();
  o.setActive(false);
  frames(1);
  o.setActive(true);
  world.destroy(o);
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:enable", "r:disable", "r:destroy"}));
}

TEST_F(WorldTest, SceneFromJsonCreatesEverythingBeforeAnyStartAndResolvesReferences) {
  const Json scene = Json::parse(R"({"objects":[
    {"name":"A","components":[{"type":"Recorder","label":"a","target":"/B/C"}]},
    {"name":"B","children":[{"name":"C","tag":"Goal","components":[{"type":"Recorder","label":"c"}]}]}
  ]})");
  ASSERT_THAT(world.loadSceneFromJson("T", scene), Succeeded());
  Object* c = world.findWithTag("Goal");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->path(), "/B/C");
  EXPECT_EQ(world.find("A")->getComponent<Recorder>()->target.get(), c);
}

TEST_F(WorldTest, ARootMovedToThePersistentSceneAtCreationDoesNotSkipTheNextRoot) {
  const Json scene = Json::parse(R"({"objects":[
    {"name":"Manager","components":[{"type":"Keeper"}]},
    {"name":"Hud","components":[{"type":"Recorder","label":"hud"}]},
    {"name":"Last"}
  ]})");
  ASSERT_THAT(world.loadSceneFromJson("T", scene), Succeeded());
  EXPECT_TRUE(world.findPath("/Hud")->activeInHierarchy());
  EXPECT_TRUE(world.findPath("/Last")->activeInHierarchy());
  EXPECT_EQ(world.persistentScene().findRoot("Manager")->name(), "Manager");
}

TEST_F(WorldTest, SceneFileErrorsNameTheObjectAndField) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "object '/A': unknown component 'Nope'"},
      {R"({"objects":[{"name":"A","components":[{"type":"Recorder","colour":1}]}]})", "unknown field 'colour'"},
      {R"({"objects":[{"name":"A","components":[{"type":"Recorder","label":3}]}]})", "field 'label' expects a string"},
      {R"({"objects":[{"name":"A","children":[{"name":"B","position":[1,2]}]}]})", "object '/A/B': \"position\""},
      {R"({"objects":[{"name":"A","components":[{"type":"Recorder","target":"/Missing"}]}]})", "no object at '/Missing'"},
      {R"({"objects":[{"name":"A","components":[{"type":"Ticker","gameTicks":1e20}]}]})", "field 'gameTicks' expects an integer"},
      {R"({"objects":[{"name":"A","components":[{"type":"Ticker","gameTicks":2.5}]}]})", "field 'gameTicks' expects an integer"},
      {R"({"objects":[{"name":"A","components":[{"type":"Ticker","gameTicks":4294967296}]}]})", "field 'gameTicks' expects an integer"},
  };
  for (const Case& c : cases) {
    const Result<void> loaded = world.loadSceneFromJson("bad.json", Json::parse(c.json));
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    EXPECT_EQ(err.rfind("bad.json: ", 0), 0u) << err;
  }
}

TEST_F(WorldTest, SceneAndTemplateNamesCannotLeaveTheirFolders) {
  for (const char* name : {"../CMakeLists", "/etc/passwd", "scenes/../../x"}) {
    const Result<void> loaded = world.loadSceneNow(name);
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find(std::string("scene '") + name + "'"), std::string::npos) << err;
    EXPECT_EQ(world.findTemplate(name), nullptr) << name;
  }
}

TEST_F(WorldTest, PhysicsStepsAreOwedByScaledTime) {
  Object& o = world.createObject("A");
  auto& r = o.addComponent<Recorder>();
  world.setTimeScale(0.5);
  frames(60);  // one second of real time
  EXPECT_EQ(r.physicsSteps, 25);
  EXPECT_EQ(world.physicsSteps(), 25u);
  world.setTimeScale(0.0);
  frames(60);
  EXPECT_EQ(r.physicsSteps, 25);
  EXPECT_EQ(r.frames, 120);  // per-frame steps run whatever the time scale
  EXPECT_FLOAT_EQ(world.time().frameTime, 0.0f);
}

TEST_F(WorldTest, FrameTimeIsCappedAtAThirdOfASecond) {
  world.runFrame(5.0);
  EXPECT_NEAR(world.time().realFrameTime, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(world.time().gameTime, 1.0 / 3.0, 1e-9);
}

TEST_F(WorldTest, RoutinesFreezeAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
  Object& o = world.createObject("A");
  auto& t = o.addComponent<Ticker>();
  t.startRoutine("game", t.GameLoop());
  t.startRoutine("real", t.RealLoop());
  t.invoke("Later", 0.5);
  world.setTimeScale(0.0);
  frames(120);
  EXPECT_EQ(t.gameTicks, 0);
  EXPECT_EQ(t.realTicks, 2);
  world.setTimeScale(1.0);
  frames(60);
  EXPECT_EQ(t.gameTicks, 2);  // the delayed call and one routine step
}

TEST_F(WorldTest, AWaitResumesInTheFirstFrameWhoseClockReachedItsEnd) {
  Object& o = world.createObject("A");
  auto& t = o.addComponent<Ticker>();
  t.startRoutine("game", t.GameLoop());
  frames(59);
  EXPECT_EQ(t.gameTicks, 0);
  frames(1);  // game clock reaches 1.0 s in frame 60
  EXPECT_EQ(t.gameTicks, 1);
}

TEST_F(WorldTest, StoppedOrDeactivatedRoutinesNeverResume) {
  Object& a = world.createObject("A");
  auto& t1 = a.addComponent<Ticker>();
  t1.startRoutine("game", t1.GameLoop());
  t1.stopRoutine("game");
  t1.stopRoutine("never-started");  // stopping what is not running does nothing
  Object& b = world.createObject("B");
  auto& t2 = b.addComponent<Ticker>();
  t2.startRoutine("game", t2.GameLoop());
  b.setActive(false);
  b.setActive(true);
  frames(120);
  EXPECT_EQ(t1.gameTicks, 0);
  EXPECT_EQ(t2.gameTicks, 0);
  EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

TEST_F(WorldTest, DelayedCallsCanBeCancelledByName) {
  Object& o = world.createObject("A");
  auto& t = o.addComponent<Ticker>();
  t.invoke("Later", 0.1);
  t.invoke("Later", 0.2);
  t.cancelInvoke("Later");
  frames(30);
  EXPECT_EQ(t.gameTicks, 0);
}

TEST_F(WorldTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  Object& root = world.createObject("Tmpl");
  Object& child = world.createObject("Child", &root);
  auto& r = root.addComponent<Recorder>();
  r.label = "orig";
  r.target = &child;
  Object& outside = world.createObject("Outside");
  auto& r2 = child.addComponent<Recorder>();
  r2.target = &outside;

  Object& copy = world.instantiate(root, Vec3(5, 0, 0), math::fromEuler({0, 90, 0}));
  auto* cr = copy.getComponent<Recorder>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->label, "orig");
  EXPECT_EQ(cr->target.get(), copy.child(0));  // inside the template: follows the copy
  EXPECT_EQ(copy.child(0)->getComponent<Recorder>()->target.get(), &outside);  // outside: kept
  EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-5f);
}

TEST_F(WorldTest, RemovalAfterADelayCountsGameTimeAndHandlesReadEmpty) {
  Object& o = world.createObject("A");
  Ref<Object> handle(&o);
  world.destroy(o, 1.0);
  frames(59);
  EXPECT_TRUE(handle);
  frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(WorldTest, LookupsFollowHierarchyOrderAndSkipInactive) {
  Object& a = world.createObject("A");
  a.setTag("T");
  Object& b = world.createObject("B");
  Object& c = world.createObject("C", &b);
  c.setTag("T");
  EXPECT_EQ(world.findWithTag("T"), &a);
  a.setActive(false);
  EXPECT_EQ(world.findWithTag("T"), &c);
  Object& p = world.createObject("P");
  world.keepAcrossLoads(p);
  p.setTag("T");
  c.setActive(false);
  EXPECT_EQ(world.findWithTag("T"), &p);  // the persistent scene is searched after the active one
}

// The index must give what a walk of the hierarchy gives, whatever changed since it was built:
// each step below changes one thing the index depends on, and every lookup is compared with
// the walk right after it, within the frame and without one in between.
TEST_F(WorldTest, IndexedLookupsAgreeWithAHierarchyWalkAfterEveryKindOfChange) {
  auto walk = [&](auto matches) {
    std::vector<Object*> out;
    world.forEachObject([&](Object& o) {
      if (o.activeInHierarchy() && !o.markedForRemoval() && matches(o)) out.push_back(&o);
      return true;
    });
    return out;
  };
  const std::vector<std::string> texts = {"T", "U", "A", "B", "C", "D", "E", "Untagged", "Nobody"};
  auto agree = [&](const std::string& step) {
    for (const std::string& t : texts) {
      const auto tagged = walk([&](Object& o) { return o.tag() == t; });
      const auto named = walk([&](Object& o) { return o.name() == t; });
      EXPECT_EQ(world.findAllWithTag(t), tagged) << step << ", tag " << t;
      EXPECT_EQ(world.findWithTag(t), tagged.empty() ? nullptr : tagged.front()) << step << ", tag " << t;
      EXPECT_EQ(world.find(t), named.empty() ? nullptr : named.front()) << step << ", name " << t;
    }
  };
  Object& a = world.createObject("A");
  Object& b = world.createObject("B");
  Object& c = world.createObject("C", &b);
  Object& d = world.createObject("D", &c);
  c.setTag("T");
  d.setTag("T");
  agree("built");
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"retag", [&] { a.setTag("T"); }},
      {"tag taken away", [&] { c.setTag("U"); }},
      {"renamed to a name in use", [&] { d.setName("A"); }},
      {"renamed to a new name", [&] { a.setName("E"); }},
      {"parent deactivated", [&] { b.setActive(false); }},
      {"parent reactivated", [&] { b.setActive(true); }},
      {"moved in front", [&] { d.setParent(nullptr); }},
      {"created", [&] { world.createObject("C").setTag("T"); }},
      {"kept across loads", [&] { world.keepAcrossLoads(a); }},
      {"removal marked", [&] { world.destroy(b); }},
      {"removed", [&] { frames(1); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    agree(name);
  }
}

// Switching an object on or off files only its own subtree again; the lists must still read as
// a walk of the whole hierarchy reads, in its order: the components of each type, the frame
// steps as they run, the tag lookups. Each step changes the tree in one way (several at once,
// nested, in front of and behind what stays), and a frame runs after each comparison.
TEST_F(WorldTest, StepListsFollowHierarchyOrderThroughSwitchesAndRemovals) {
  auto agree = [&](const std::string& step) { expectStepListsAgreeWithAWalk(step); };
  auto node = [&](const char* name, Object* parent) -> Object& {
    Object& o = world.createObject(name, parent);
    auto& r = o.addComponent<Recorder>();
    r.label = name;
    r.journal = &journal;
    o.setTag("T");
    return o;
  };
  auto recorder = [&](Object& o, const std::string& label) {
    auto& r = o.addComponent<Recorder>();
    r.label = label;
    r.journal = &journal;
  };
  Object& a = node("A", nullptr);
  Object& b = node("B", nullptr);
  Object& b1 = node("B1", &b);
  Object& b11 = node("B11", &b1);
  Object& b2 = node("B2", &b);
  Object& c = node("C", nullptr);
  Object& shot = node("Shot", nullptr);
  node("ShotTrail", &shot);
  b1.addComponent<Ticker>();
  agree("built");
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"a subtree in the middle off", [&] { b1.setActive(false); }},
      {"a child off under an inactive parent", [&] { b11.setActive(false); }},
      {"the parent on, its child still off", [&] { b1.setActive(true); }},
      {"a root off and its neighbour's child off", [&] { a.setActive(false), b2.setActive(false); }},
      {"both on again, the child before its parent", [&] { b11.setActive(true), b2.setActive(true), a.setActive(true); }},
      {"a shot off and on again between two frames", [&] { shot.setActive(false), shot.setActive(true); }},
      {"the last root off", [&] { shot.setActive(false); }},
      {"a parent off, then its child, then the parent on", [&] {
         b.setActive(false);
         b2.setActive(false);
         b.setActive(true);
       }},
      {"components added in front of and behind others", [&] {
         recorder(b1, "B1b");
         c.addComponent<Ticker>();
         recorder(shot, "ShotB");
       }},
      {"a component disabled and one removed", [&] {
         b1.getComponents<Recorder>().back()->setEnabled(false);
         b1.removeComponent(*b1.getComponent<Recorder>());
       }},
      {"a component removed from an inactive object, the object on", [&] {
         shot.removeComponent(*shot.getComponent<Recorder>());
         shot.setActive(true);
       }},
      {"a subtree marked for removal", [&] { world.destroy(b1); }},
      {"a root marked for removal and its neighbour off", [&] { world.destroy(a), c.setActive(false); }},
      {"a child re-parented to the front", [&] { b2.setParent(nullptr), c.setActive(true); }},
      {"made anew and switched off at once", [&] { node("D", &c).setActive(false); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    agree(name);
  }
}

// The same agreement over long runs of random changes of every kind the lists follow, mixed
// within a frame: each seed is one run, and its failure message names the seed and the step.
TEST_F(WorldTest, StepListsAgreeWithAWalkThroughRandomChanges) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    int made = 0;
    auto live = [&] {
      std::vector<Object*> out;
      world.forEachObject([&](Object& o) {
        if (!o.markedForRemoval()) out.push_back(&o);
        return true;
      });
      return out;
    };
    auto recorder = [&](Object& o) {
      auto& r = o.addComponent<Recorder>();
      r.label = "r" + std::to_string(made++);
      r.journal = &journal;
    };
    auto make = [&](Object* parent) {
      Object& o = world.createObject("N" + std::to_string(made), parent);
      recorder(o);
      if (rng() % 2) o.setTag("T");
    };
    for (int i = 0; i < 8; ++i) make(nullptr);
    for (int step = 0; step < 200; ++step) {
      std::string done;
      for (int change = 0, n = 1 + static_cast<int>(pick(3)); change < n; ++change) {
        if (live().size() < 4) make(nullptr);
        const std::vector<Object*> objects = live();
        Object& o = *objects[pick(objects.size())];
        switch (pick(8)) {
          case 0: case 1: o.setActive(!o.activeSelf()); done += " switch " + o.name(); break;
          case 2: make(pick(3) ? &o : nullptr); done += " make under " + o.name(); break;
          case 3: world.destroy(o); done += " destroy " + o.name(); break;
          case 4:
            if (pick(2)) o.addComponent<Ticker>(); else recorder(o);
            done += " add to " + o.name();
            break;
          case 5:
            if (auto* r = o.getComponent<Recorder>()) pick(2) ? o.removeComponent(*r) : r->setEnabled(!r->enabled());
            done += " remove or toggle on " + o.name();
            break;
          case 6: o.setTag(o.tag() == "T" ? "U" : "T"); done += " retag " + o.name(); break;
          default: {
            Object& to = *objects[pick(objects.size())];
            if (&to == &o || to.isDescendantOf(o)) break;
            o.setParent(pick(4) ? &to : nullptr);
            done += " move " + o.name();
          }
        }
      }
      expectStepListsAgreeWithAWalk("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ":" + done);
      if (HasFailure()) return;
    }
    for (Object* o : live())
      if (!o->parent()) world.destroy(*o);
    frames(1);
  }
}

// A component that reads the step lists in its own activation step (as a manager finding the
// tank does): it must see the hierarchy as it stands, also in the middle of a re-parenting.
class LooksUpOnEnable : public Component {
 public:
  std::vector<std::string> seen;
  void onEnable() override {
    seen.clear();
    for (Recorder* r : world().componentsOfType<Recorder>()) seen.push_back(r->label);
  }
};

TEST_F(WorldTest, AnActivationStepOfAReparentedObjectSeesItInItsNewPlace) {
  world.types().add<LooksUpOnEnable>("LooksUpOnEnable");
  auto recorded = [&](const char* name, Object* parent) -> Object& {
    Object& o = world.createObject(name, parent);
    o.addComponent<Recorder>().label = name;
    return o;
  };
  Object& a = recorded("A", nullptr);
  recorded("B", nullptr);
  Object& hold = world.createObject("Hold");
  hold.setActive(false);
  Object& x = recorded("X", &hold);
  auto& looker = x.addComponent<LooksUpOnEnable>();
  frames(1);
  x.setParent(&a);  // switched on by joining an active parent
  EXPECT_EQ(looker.seen, (std::vector<std::string>{"A", "X", "B"}));
}

TEST_F(WorldTest, ATagLookupFollowsTheTaggedObjectThroughEveryChange) {
  TagLookup tank("Player");
  EXPECT_EQ(tank.get(world), nullptr);
  Object& first = world.createObject("Tank");
  first.setTag("Player");
  EXPECT_EQ(tank.get(world), &first);
  first.setActive(false);
  EXPECT_EQ(tank.get(world), nullptr);
  first.setActive(true);
  Object& second = world.createObject("Spare");
  second.setTag("Player");
  EXPECT_EQ(tank.get(world), &first);
  first.setTag("Wreck");
  EXPECT_EQ(tank.get(world), &second);
  world.destroy(second);
  EXPECT_EQ(tank.get(world), nullptr);
  frames(1);
  tank.setTag("Wreck");
  EXPECT_EQ(tank.get(world), &first);
}

// The physics places only what lies under a moved object, so the list must hold every object
// moved or re-parented, each once, and nothing destroyed meanwhile (it would dangle).
TEST_F(WorldTest, TheMovedListNamesEachMovedObjectOnceAndForgetsOnesRemovedMeanwhile) {
  Object& a = world.createObject("A");
  Object& b = world.createObject("B");
  Object& c = world.createObject("C", &b);
  world.createObject("Still");
  std::vector<Object*> moved;
  auto names = [&] {
    world.takeMoved(moved);
    std::vector<std::string> out;
    for (Object* o : moved) out.push_back(o->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  names();  // whatever building the objects listed
  a.transform().setPosition({1, 0, 0});
  a.transform().setEuler({0, 90, 0});
  b.transform().setLocalScale({2, 2, 2});
  c.setParent(&a, false);  // no transform written: listed all the same
  world.destroy(b);
  frames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(names(), std::vector<std::string>{});
  c.transform().translate({0, 1, 0});
  EXPECT_EQ(names(), std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace tw::test

// The editor view gathers, for a small scene, one set of lines per kind of level data in that
// kind's colour: the reset path, a car loop, a motorbike loop two bikes share, a craft's line up
// to its END volume with the volume's box, and the standing checkpoints numbered in order.
#include <map>

#include "game/editor/editor_view.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

Json point(const char* name, Vec3 p, Json children = Json::array()) {
  return {{"name", name}, {"position", {p.x, p.y, p.z}}, {"children", std::move(children)}};
}

// A parked vehicle (kinematic, no wheels) heading for waypoint 1 of `loop`.
Json vehicle(const char* name, const char* type, const char* loop, Vec3 p) {
  return {{"name", name},
          {"position", {p.x, p.y, p.z}},
          {"components",
           {{{"type", "Rigidbody"}, {"isKinematic", true}},
            {{"type", type}, {"pathGroup", std::string("/") + loop}, {"curentObj", 1}}}}};
}

Json checkpoint(const char* name, const char* tag, Vec3 p, bool active = true) {
  return {{"name", name},
          {"tag", tag},
          {"active", active},
          {"position", {p.x, p.y, p.z}},
          {"components", {{{"type", "SphereCollider"}, {"radius", 2}, {"isTrigger", true}}}}};
}

Json editorScene() {
  return {
      {{"name", "Reset"},
       {"components", {{{"type", "Resetpoints"}, {"rayColor", {1, 1, 1, 1}}}}},
       {"children", {point("P1", {0, 0, 0}), point("P2", {10, 0, 0}), point("P3", {10, 0, 10})}}},
      point("CarLoop", {0, 0, 50}, {point("W1", {10, 0, 0}), point("W2", {0, 0, 10})}),
      vehicle("Car", "AI_Car", "CarLoop", {1, 0, 50}),
      point("BikeLoop", {50, 0, 0}, {point("W1", {10, 0, 0}), point("W2", {10, 0, 10}), point("W3", {0, 0, 10})}),
      vehicle("Bike1", "DravikMotorcycleController", "BikeLoop", {51, 0, 0}),
      vehicle("Bike2", "DravikMotorcycleController", "BikeLoop", {59, 0, 10}),
      {{"name", "Craft"},
       {"position", {0, 40, 0}},
       {"euler", {0, 90, 0}},
       {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, {{"type", "AIFLY"}}}}},
      {{"name", "End"},
       {"tag", "END"},
       {"position", {20, 40, 0}},
       {"components", {{{"type", "BoxCollider"}, {"size", {1, 10, 10}}, {"isTrigger", true}}}}},
      checkpoint("Red", "RedCheckPoint", {0, 2, -20}),
      checkpoint("Collected", "GreenCheckPoint", {5, 2, -20}, false),
      checkpoint("Green", "GreenCheckPoint", {10, 2, -20}),
  };
}

class EditorViewScene : public TankScene {};

TEST_F(EditorViewScene, GathersEachKindInItsColour) {
  load(editorScene());
  frames(1);  // start-up: the vehicles build their paths, the craft records its start
  DebugLines lines;
  gatherEditorView(world, lines);

  std::map<std::array<float, 4>, int> byColour;
  for (const DebugSegment& s : lines.segments) ++byColour[{s.color.r, s.color.g, s.color.b, s.color.a}];
  const auto key = [](Vec4 c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
  const Vec4 dimCar(Vec3(editor_colours::kAiLoop) * 0.55f, 1.0f), dimBike(Vec3(editor_colours::kBikeLoop) * 0.55f, 1.0f);
  struct Expected {
    const char* what;
    Vec4 colour;
    int segments;
  };
  const Expected expected[] = {
      {"reset path: two lines, two spheres of 48", {1, 1, 1, 1}, 2 * (1 + 48)},
      {"car loop: three sides, three marks", editor_colours::kAiLoop, 6},
      {"car to its waypoint", dimCar, 1},
      {"bike loop drawn once for two bikes", editor_colours::kBikeLoop, 8},
      {"each bike to its waypoint", dimBike, 2},
      {"END box", editor_colours::kEndVolume, 12},
      {"craft line and start mark", editor_colours::kCraftLine, 2},
      {"red checkpoint's trigger", {1.0f, 0.15f, 0.1f, 1.0f}, 48},
      {"green checkpoint's trigger (the collected one left out)", {0.15f, 0.9f, 0.2f, 1.0f}, 48},
  };
  int total = 0;
  for (const Expected& e : expected) {
    EXPECT_EQ(byColour[key(e.colour)], e.segments) << e.what;
    total += e.segments;
  }
  EXPECT_EQ(static_cast<int>(lines.segments.size()), total) << "nothing else is drawn";

  // The craft's line ends where it enters its END volume.
  bool craftLine = false;
  for (const DebugSegment& s : lines.segments)
    if (s.color == editor_colours::kCraftLine && glm::length(s.b - Vec3(19.5f, 40.0f, 0.0f)) < 1e-3f) craftLine = true;
  EXPECT_TRUE(craftLine);

  // The standing checkpoints, numbered in scene order, labelled above themselves.
  ASSERT_EQ(lines.labels.size(), 2u);
  EXPECT_EQ(lines.labels[0].text, "1");
  EXPECT_EQ(lines.labels[1].text, "2");
  EXPECT_EQ(lines.labels[1].color, Vec4(0.15f, 0.9f, 0.2f, 1.0f));
  EXPECT_GT(lines.labels[1].at.y, 2.0f);
  EXPECT_NEAR(lines.labels[1].at.x, 10.0f, 1e-4f);
}

TEST_F(EditorViewScene, GathersOnlyWhileOnAndEachFrameAnew) {
  load(editorScene());
  frames(1);
  EditorView& view = *world.system<EditorView>();
  EXPECT_TRUE(view.lines().segments.empty());
  view.setOn(world, true);
  const std::size_t once = view.lines().segments.size();
  EXPECT_GT(once, 0u) << "switching on gathers at once";
  frames(2);
  EXPECT_EQ(view.lines().segments.size(), once) << "a frame gathers again rather than adding";
  view.setOn(world, false);
  frames(1);
  EXPECT_TRUE(view.lines().segments.empty());
  EXPECT_TRUE(view.lines().labels.empty());
}

}  // namespace
}  // namespace tw::game::test

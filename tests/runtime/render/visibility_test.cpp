// Visibility to the main camera: the frustum test and the once-per-change notifications.
#include <gtest/gtest.h>

#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_types.h"
#include "runtime/render/visibility_system.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw {
namespace {

class VisibilityCounter : public Component, public VisibilityListener {
 public:
  int becameVisible = 0, becameInvisible = 0;
  void onBecameVisible() override { ++becameVisible; }
  void onBecameInvisible() override { ++becameInvisible; }
};

// A camera at the origin looking along +z, and one box with a counter.
class Visibility : public ::testing::Test {
 protected:
  Visibility() {
    registerRenderTypes(world.types());
    world.types().add<VisibilityCounter>("VisibilityCounter");
    world.addSystem(std::make_unique<VisibilitySystem>());
    Object& cam = world.createObject("Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    Object& box = world.createObject("Box");
    renderer = &box.addComponent<MeshRenderer>();
    counter = &box.addComponent<VisibilityCounter>();
  }
  void place(Vec3 p) {
    renderer->transform().setPosition(p);
    world.runFrame(1.0 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
  }

  World world;
  Camera* camera = nullptr;
  MeshRenderer* renderer = nullptr;
  VisibilityCounter* counter = nullptr;
};

TEST_F(Visibility, BehindTheCameraIsNotVisible) {
  place({0, 0, -10});
  frames(3);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->becameVisible, 0);
  EXPECT_EQ(counter->becameInvisible, 0);
}

TEST_F(Visibility, EachChangeIsToldOnce) {
  // In front: visible, told once however many frames pass.
  place({0, 0, 10});
  frames(5);
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(counter->becameVisible, 1);
  EXPECT_EQ(counter->becameInvisible, 0);

  // Far off to the side (outside a 60 degree view): invisible, told once.
  place({100, 0, 10});
  frames(5);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->becameVisible, 1);
  EXPECT_EQ(counter->becameInvisible, 1);

  // Back in view, then the renderer is switched off: that also ends visibility.
  place({0, 0, 10});
  EXPECT_EQ(counter->becameVisible, 2);
  renderer->setEnabled(false);
  frames(2);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->becameInvisible, 2);
}

TEST_F(Visibility, BoundsNotCentreDecide) {
  // The centre is just outside the right edge, but a wide box reaches into view.
  renderer->body.size = {1, 1, 1};
  place({12, 0, 10});  // half-width of the view at 10 m is ~10.3 m at 16:9
  frames(1);
  ASSERT_FALSE(renderer->isVisible());
  renderer->body.size = {3, 1, 1};
  frames(1);
  EXPECT_TRUE(renderer->isVisible());
  // Beyond the far plane nothing is seen.
  camera->farClip = 50;
  place({0, 0, 60});
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(Visibility, TheTaggedCameraDecides) {
  // A second, untagged camera earlier in the hierarchy looks the other way; the tagged one rules.
  Object& other = world.createObject("Other");
  other.addComponent<Camera>().transform().setEuler({0, 180, 0});
  place({0, 0, 10});
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(findMainCamera(world), camera);

  // Untagged, the first enabled camera in hierarchy order is the main one.
  camera->object().setTag("Untagged");
  camera->setEnabled(false);
  place({0, 0, 10});
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->becameInvisible, 1);
}

TEST(VisibilityScene, RenderersAreSetByFieldName) {
  World world;
  registerRenderTypes(world.types());
  Json doc = Json::parse(R"({"objects":[{"name":"Tank","components":[{"type":"MeshRenderer",
      "shape":"wedge","size":[2,1,4],"color":[0.2,0.5,0.1],"texture":"facade",
      "parts":[{"shape":"ring","size":[3,0.2,3],"position":[0,1,0],"inner":0.5,"segments":24}]}]}]})");
  ASSERT_THAT(world.loadSceneFromJson("t", doc), Succeeded());
  auto* r = world.find("Tank")->getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->body.shape, Shape::Wedge);
  EXPECT_EQ(r->body.material.texture.name, "facade");
  EXPECT_FLOAT_EQ(r->body.material.color.w, 1.0f);
  ASSERT_EQ(r->parts.size(), 1u);
  EXPECT_EQ(r->parts[0].shape, Shape::Ring);
  EXPECT_EQ(r->parts[0].segments, 24);
  EXPECT_FLOAT_EQ(r->parts[0].position.y, 1.0f);

  // A copy carries the parts.
  Object& copy = world.instantiate(*world.find("Tank"));
  EXPECT_EQ(copy.getComponent<MeshRenderer>()->parts.size(), 1u);
  EXPECT_EQ(copy.getComponent<MeshRenderer>()->body.shape, Shape::Wedge);
}

TEST(VisibilityScene, BadMeshValuesAreReportedByName) {
  struct Case {
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"type":"MeshRenderer","shape":"cube"})", "unknown shape 'cube'"},
      {R"({"type":"MeshRenderer","parts":[{"shape":"box","colour":[1,0,0]}]})", "unknown key 'colour'"},
      {R"({"type":"MeshRenderer","parts":[{"size":[1,-1,1]}]})", "'size' must not be negative"},
      {R"({"type":"MeshRenderer","parts":[{"segments":1000}]})", "'segments' must be between"},
  };
  for (const Case& c : cases) {
    World world;
    registerRenderTypes(world.types());
    Json doc = Json::parse(std::string(R"({"objects":[{"name":"Bad","components":[)") + c.component + "]}]}");
    const Result<void> loaded = world.loadSceneFromJson("t", doc);
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    EXPECT_NE(err.find("Bad"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace tw

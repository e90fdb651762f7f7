#include <cmath>
#include <functional>

#include "tests/runtime/physics/physics_fixture.h"

namespace tw::test {
namespace {

using PhysicsWorldTest = PhysicsFixture;

TEST_F(PhysicsWorldTest, ADroppedBodyLandsWhenFreeFallSays) {
  // The same drop onto a box and onto a triangle mesh of the same slab.
  for (const bool mesh : {false, true}) {
    World w;
    registerPhysicsTypes(w.types());
    w.types().add<ContactLog>("ContactLog");
    w.addSystem(std::make_unique<PhysicsWorld>(w));
    Object& floor = w.createObject("Ground");
    floor.transform().setPosition({0, -0.5f, 0});
    if (mesh)
      floor.addComponent<MeshCollider>().addBox({0, 0, 0}, {50, 1, 50});
    else
      floor.addComponent<BoxCollider>().size = {50, 1, 50};
    Object& ball = w.createObject("Ball");
    ball.transform().setPosition({0, 10.5f, 0});  // its bottom 10 m above the ground
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>();
    auto& log = ball.addComponent<ContactLog>();

    // Stage: fall until the first contact, at most three seconds.
    for (int i = 0; i < 150 && log.collisionEnters.empty(); ++i) w.runFrame(kStep);
    ASSERT_EQ(log.collisionEnters.size(), 1u) << "mesh " << mesh;
    const double expected = std::sqrt(2.0 * 10.0 / 9.81);
    EXPECT_NEAR(static_cast<double>(log.collisionEnterSteps[0]) * kStep, expected, kStep) << "mesh " << mesh;
    EXPECT_EQ(log.collisionEnters[0].collider, floor.getComponent<Collider>());
    EXPECT_GT(log.collisionEnters[0].contacts.at(0).normal.y, 0.9f);  // pushed up, toward the ball
    EXPECT_LT(log.collisionEnters[0].relativeVelocity.y, -13.0f);     // it arrived falling fast

    // Stage: it comes to rest on the ground without further entries.
    for (int i = 0; i < 150; ++i) w.runFrame(kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f) << "mesh " << mesh;
    EXPECT_EQ(log.collisionEnters.size(), 1u);
  }
}

TEST_F(PhysicsWorldTest, TheObjectsScaleAppliesToItsShape) {
  struct Case {
    const char* shape;
    Vec3 scale;
    float expectedDistance;  // from a ray 10 m before the centre
  } cases[] = {
      {"box", {2, 2, 2}, 9.0f},      // a 1 m box twice as big
      {"box", {1, 1, 4}, 8.0f},      // stretched along the ray only
      {"sphere", {1, 3, 1}, 8.5f},   // a 0.5 m sphere takes the largest axis
      {"mesh", {2, 2, 2}, 9.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    Object& o = world.createObject(c.shape);
    o.transform().setPosition({x, 0, 10});
    o.transform().setLocalScale(c.scale);
    if (std::string(c.shape) == "box") o.addComponent<BoxCollider>();
    if (std::string(c.shape) == "sphere") o.addComponent<SphereCollider>();
    if (std::string(c.shape) == "mesh") o.addComponent<MeshCollider>().addBox({0, 0, 0}, {1, 1, 1});
    auto hit = physics->raycast({x, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit.has_value()) << c.shape;
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f) << c.shape;
    x += 20;
  }
}

TEST_F(PhysicsWorldTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float mass, push, expected;
  } cases[] = {
      {ForceMode::Force, 1.0f, 8000.0f, 160.0f},  // a push for one 0.02 s step
      {ForceMode::Force, 4.0f, 8000.0f, 40.0f},
      {ForceMode::Acceleration, 4.0f, 500.0f, 10.0f},
      {ForceMode::Impulse, 4.0f, 20.0f, 5.0f},
      {ForceMode::VelocityChange, 4.0f, 3.0f, 3.0f},
  };
  for (const Case& c : cases) {
    Object& o = sphereBody("Pushed", {0, 100, 0}, 0.5f, c.mass);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.useGravity = false;
    steps(1);
    rb.addForce({c.push, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    // Force pushes last one step only.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    world.destroy(o);
    steps(1);
  }
}

TEST_F(PhysicsWorldTest, TriggerReportsOneEntryPerPassAndNoneWhileABodyRestsInside) {
  Object& gate = staticBox("Gate", {0, 0, 0}, {2, 2, 2});
  gate.getComponent<BoxCollider>()->setTrigger(true);
  auto& gateLog = gate.addComponent<ContactLog>();
  Object& ball = sphereBody("Ball", {-5, 0, 0}, 0.25f);
  auto& ballLog = ball.addComponent<ContactLog>();
  auto& rb = *ball.getComponent<Rigidbody>();
  rb.useGravity = false;
  rb.setVelocity({10, 0, 0});

  // Stage: the ball passes through the gate in one second: one entry, one exit, on both sides.
  seconds(1.0);
  EXPECT_GT(ball.transform().position().x, 4.0f);
  EXPECT_EQ(gateLog.triggerEnters.size(), 1u);
  EXPECT_EQ(gateLog.triggerExits.size(), 1u);
  ASSERT_EQ(ballLog.triggerEnters.size(), 1u);
  EXPECT_EQ(ballLog.triggerEnters[0], gate.getComponent<BoxCollider>());
  EXPECT_TRUE(ballLog.collisionEnters.empty());  // triggers never collide

  // Stage: moved back inside and stopped, it enters once and stays quiet for three seconds.
  rb.setVelocity({0, 0, 0});
  ball.transform().setPosition({0, 0, 0});
  seconds(3.0);
  EXPECT_EQ(gateLog.triggerEnters.size(), 2u);
  EXPECT_EQ(gateLog.triggerExits.size(), 1u);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, CollisionNamesTheBodysOwnChildColliderThatTouched) {
  Object& floor = ground();
  auto& floorLog = floor.addComponent<ContactLog>();
  Object& craft = body("Craft", {0, 3, 0}, 10.0f);
  craft.addComponent<BoxCollider>().size = {2, 0.5f, 2};
  Object& fan = world.createObject("Fan", &craft);
  fan.setTag("FAN");
  fan.transform().setLocalPosition({0, -1, 0});
  fan.addComponent<SphereCollider>().radius = 0.4f;
  auto& log = craft.addComponent<ContactLog>();

  // Stage: it falls onto the hanging fan first.
  seconds(1.5);
  ASSERT_FALSE(log.collisionEnters.empty());
  const Collision& c = log.collisionEnters[0];
  ASSERT_NE(c.thisCollider, nullptr);
  EXPECT_EQ(c.thisCollider->object().tag(), "FAN");
  EXPECT_EQ(c.collider, floor.getComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_EQ(c.contacts[0].thisCollider, c.thisCollider);
  EXPECT_GT(c.contacts[0].normal.y, 0.9f);

  // Stage: the ground's side of the same contact names the fan as the other collider.
  ASSERT_FALSE(floorLog.collisionEnters.empty());
  EXPECT_EQ(floorLog.collisionEnters[0].collider, fan.getComponent<SphereCollider>());
  EXPECT_EQ(floorLog.collisionEnters[0].object, &craft);
  EXPECT_LT(floorLog.collisionEnters[0].contacts.at(0).normal.y, -0.9f);
}

TEST_F(PhysicsWorldTest, RaycastsSkipMaskedLayersAndTriggersUnlessAsked) {
  Object& near = staticBox("Near", {0, 0, 5}, {2, 2, 1});
  near.setLayer(8);
  Object& trigger = staticBox("Zone", {0, 0, 10}, {2, 2, 1});
  trigger.getComponent<BoxCollider>()->setTrigger(true);
  Object& far = staticBox("Far", {0, 0, 15}, {2, 2, 1});
  far.setLayer(9);
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;
    float distance;
  } cases[] = {
      {kAllLayers, QueryTriggers::Ignore, "Near", 4.5f},
      {kAllLayers & ~layerBit(8), QueryTriggers::Ignore, "Far", 14.5f},
      {kAllLayers & ~layerBit(8), QueryTriggers::Collide, "Zone", 9.5f},
      {layerBit(0), QueryTriggers::Ignore, nullptr, 0},
  };
  for (const Case& c : cases) {
    auto hit = physics->raycast({0, 0, 0}, {0, 0, 2}, 100.0f, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.expected;
    EXPECT_EQ(hit->collider->object().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  }
  EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, QueryTriggers::Collide).size(), 3u);
  EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 4.0f).has_value());  // too short
}

// A collider that has been solid for a while turns into a trigger and back, through its setter
// and through the reflected field (scenes, the console, a pooled copy's reset): a ray cast right
// after each change, before any step, treats it as it now is, on its own and as part of a body.
TEST_F(PhysicsWorldTest, ATriggerFlagChangedInPlayTakesEffectAtTheNextCast) {
  Object& wall = staticBox("Wall", {0, 0, 5}, {2, 2, 1});
  Object& car = body("Car", {0, 0, 20});
  car.getComponent<Rigidbody>()->isKinematic = true;
  car.addComponent<BoxCollider>().size = {2, 2, 1};
  steps(2);
  BoxCollider& wallBox = *wall.getComponent<BoxCollider>();
  BoxCollider& carBox = *car.getComponent<BoxCollider>();
  const FieldInfo* flag = wallBox.type().field("isTrigger");
  ASSERT_NE(flag, nullptr);
  struct NoRefs : RefResolver {
    Object* resolveObject(std::string_view) const override { return nullptr; }
  } noRefs;
  auto byField = [&](Collider& c, bool on) { EXPECT_EQ(flag->set(c, Json(on), noRefs), ""); };
  struct Row {
    const char* change;
    std::function<void()> apply;
    const char* firstSolid;  // what a ray that skips triggers meets first
  } rows[] = {
      {"wall made a trigger", [&] { wallBox.setTrigger(true); }, "Car"},
      {"the car's box made a trigger by its field", [&] { byField(carBox, true); }, nullptr},
      {"wall solid again by its field", [&] { byField(wallBox, false); }, "Wall"},
      {"wall a trigger, the car's box solid", [&] {
         wallBox.setTrigger(true);
         carBox.setTrigger(false);
       }, "Car"},
  };
  for (const Row& r : rows) {
    r.apply();
    const auto solid = physics->raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    if (r.firstSolid) {
      ASSERT_TRUE(solid.has_value()) << r.change;
      EXPECT_EQ(solid->collider->object().name(), r.firstSolid) << r.change;
    } else {
      EXPECT_FALSE(solid.has_value()) << r.change;
    }
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, QueryTriggers::Collide).size(), 2u)
        << r.change;
    steps(1);
  }
}

// Static geometry is placed again only where something moved: each row moves a box in another
// way (itself, a parent, a grandparent, a new parent, a scale) and a ray from above must find it
// at once, in the same frame, and after a step.
TEST_F(PhysicsWorldTest, StaticCollidersFollowEveryWayTheirPlacementCanChange) {
  Object& top = world.createObject("Top");
  Object& mid = world.createObject("Mid", &top);
  Object& box = world.createObject("Box", &mid);
  box.addComponent<BoxCollider>().size = {1, 1, 1};
  Object& elsewhere = world.createObject("Elsewhere");
  elsewhere.transform().setPosition({40, 0, 0});
  // Where the ray straight down at (x, z) first hits, or NaN for nothing.
  auto heightAt = [&](float x, float z) {
    auto hit = physics->raycast({x, 50, z}, {0, -1, 0}, 100.0f);
    return hit && hit->collider->object().name() == "Box" ? hit->point.y : std::nanf("");
  };
  struct Row {
    const char* change;
    std::function<void()> apply;
    float x, z, top;  // where the box's top now is
  } rows[] = {
      {"box itself", [&] { box.transform().setLocalPosition({2, 0, 0}); }, 2, 0, 0.5f},
      {"its parent", [&] { mid.transform().setLocalPosition({0, 0, 3}); }, 2, 3, 0.5f},
      {"its grandparent", [&] { top.transform().setPosition({0, 1, 0}); }, 2, 3, 1.5f},
      {"a new parent, local placement kept", [&] { box.setParent(&elsewhere, false); }, 42, 0, 0.5f},
      {"the new parent scaled", [&] { elsewhere.transform().setLocalScale({1, 4, 1}); }, 42, 0, 2.0f},
  };
  steps(1);
  for (const Row& r : rows) {
    r.apply();
    EXPECT_NEAR(heightAt(r.x, r.z), r.top, 1e-3f) << r.change << ", before the step";
    steps(1);
    EXPECT_NEAR(heightAt(r.x, r.z), r.top, 1e-3f) << r.change << ", after the step";
  }
}

// A collider already in the simulation that changes parent joins the body it now lies under,
// or leaves the one it no longer does. A ball falls from y = 5 toward a box 2 m below it: as
// part of the ball's body the box falls too and the pair rests on the ground with the ball at
// 2.5; as static geometry the box stays in the air and the ball rests on it at 4.
TEST_F(PhysicsWorldTest, AColliderMovedUnderOrOutFromABodyChangesBodyAtTheNextStep) {
  ground();
  struct Row {
    const char* change;
    bool startsUnderBall, endsUnderBall;
    float ballRestsAt, boxRestsAt;
  } rows[] = {
      {"put under the falling ball", false, true, 2.5f, 0.5f},
      {"taken out from under it", true, false, 4.0f, 3.0f},
  };
  struct Setup {
    Object* ball;
    Object* box;
  };
  std::vector<Setup> made;
  float x = 0;
  for (const Row& r : rows) {
    Object& ball = sphereBody("Ball", {x, 5, 0});
    Object& box = staticBox("Box", {x, 3, 0}, {1, 1, 1});
    if (r.startsUnderBall) box.setParent(&ball);
    made.push_back({&ball, &box});
    x += 10;
  }
  steps(1);  // both in the simulation, as they were
  for (std::size_t i = 0; i < made.size(); ++i) made[i].box->setParent(rows[i].endsUnderBall ? made[i].ball : nullptr);
  seconds(3);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const Row& r = rows[i];
    const Vec3 box = made[i].box->transform().position();
    EXPECT_NEAR(made[i].ball->transform().position().y, r.ballRestsAt, 0.05f) << r.change;
    EXPECT_NEAR(box.y, r.boxRestsAt, 0.05f) << r.change;
    // A ray from the side finds the box's shape where its object is, answering for the body.
    auto hit = physics->raycast(box + Vec3(0, 0, -5), {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value()) << r.change;
    EXPECT_EQ(hit->collider, made[i].box->getComponent<Collider>()) << r.change;
    EXPECT_EQ(hit->rigidbody, r.endsUnderBall ? made[i].ball->getComponent<Rigidbody>() : nullptr) << r.change;
  }
}

// What stands in a box: static geometry, each of a body's own colliders (found where it was
// just moved, before any step), triggers only when asked for, masked layers never.
TEST_F(PhysicsWorldTest, OverlapBoxNamesWhatStandsInItWithItsBody) {
  staticBox("Wall", {0, 0, 0}, {1, 1, 1});
  Object& zone = staticBox("Zone", {0, 0, 1}, {1, 1, 1});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  staticBox("Hidden", {0, 0, -1}, {1, 1, 1}).setLayer(8);
  Object& car = body("Car", {50, 0, 0});
  car.getComponent<Rigidbody>()->isKinematic = true;
  Object& bonnet = world.createObject("Bonnet");
  bonnet.setParent(&car);
  bonnet.transform().setLocalPosition({0, 0, 2});
  bonnet.addComponent<BoxCollider>().size = {1, 1, 1};
  car.addComponent<BoxCollider>().size = {1, 1, 1};
  steps(1);
  car.transform().setPosition({3, 0, 0});  // moved by the game since the last step

  auto names = [&](Vec3 lo, Vec3 hi, uint32_t mask, QueryTriggers triggers) {
    std::vector<OverlapHit> hits;
    physics->overlapBox(lo, hi, hits, mask, triggers);
    std::string out;
    for (const OverlapHit& h : hits)
      out += h.collider->object().name() + (h.rigidbody ? "@" + h.rigidbody->object().name() : "") + " ";
    return out;
  };
  const uint32_t notEight = kAllLayers & ~layerBit(8);
  EXPECT_EQ(names({-5, -1, -5}, {5, 1, 5}, notEight, QueryTriggers::Ignore), "Wall Bonnet@Car Car@Car ");
  EXPECT_EQ(names({-5, -1, -5}, {5, 1, 5}, kAllLayers, QueryTriggers::Collide), "Wall Zone Hidden Bonnet@Car Car@Car ");
  EXPECT_EQ(names({2, -1, 1.8f}, {4, 1, 3}, kAllLayers, QueryTriggers::Ignore), "Bonnet@Car ");  // the bonnet alone
  EXPECT_EQ(names({40, -1, -5}, {60, 1, 5}, kAllLayers, QueryTriggers::Ignore), "");               // it left here
}

TEST_F(PhysicsWorldTest, LayerMatrixLetsABodyFallThroughTheGround) {
  Object& floor = ground();
  floor.setLayer(9);
  Object& ghost = sphereBody("Ghost", {0, 1, 0});
  ghost.setLayer(8);
  Object& ball = sphereBody("Ball", {3, 1, 0});
  physics->setLayerCollision(8, 9, false);
  seconds(1.5);
  EXPECT_LT(ghost.transform().position().y, -3.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, TeleportKeepsVelocityAndKinematicBodiesFollowTheirTransforms) {
  Object& ball = sphereBody("Ball", {0, 50, 0});
  auto& rb = *ball.getComponent<Rigidbody>();
  rb.useGravity = false;
  rb.setVelocity({0, 0, 5});
  steps(5);

  // Stage: a written transform moves the body; the step then carries on from there.
  ball.transform().setPosition({100, 50, 0});
  steps(1);
  EXPECT_NEAR(ball.transform().position().x, 100.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, 0.1f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-4f);

  // Stage: a kinematic paddle moved by its transform pushes a resting ball away and stays put itself.
  Object& paddle = body("Paddle", {-2, 50, 30});
  paddle.getComponent<Rigidbody>()->isKinematic = true;
  paddle.addComponent<BoxCollider>().size = {1, 1, 1};
  Object& target = sphereBody("Target", {0, 50, 30});
  target.getComponent<Rigidbody>()->useGravity = false;
  for (int i = 0; i < 50; ++i) {
    paddle.transform().setPosition({-2 + 0.1f * static_cast<float>(i), 50, 30});  // 5 m/s
    steps(1);
    EXPECT_NEAR(paddle.transform().position().x, -2 + 0.1f * static_cast<float>(i), 1e-5f);
  }
  EXPECT_GT(target.getComponent<Rigidbody>()->velocity().x, 4.0f);
  EXPECT_NEAR(paddle.getComponent<Rigidbody>()->velocity().x, 5.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, DeactivatingAnObjectRemovesItsBody) {
  Object& box = body("Box", {0, 0, 5});
  box.getComponent<Rigidbody>()->useGravity = false;
  box.addComponent<BoxCollider>();
  steps(1);
  EXPECT_EQ(physics->bodyCount(), 1u);
  EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());

  // Stage: gone from the simulation and from queries.
  box.setActive(false);
  steps(1);
  EXPECT_EQ(physics->bodyCount(), 0u);
  EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());

  // Stage: back again, with a body that works.
  box.setActive(true);
  box.getComponent<Rigidbody>()->setVelocity({1, 0, 0});
  steps(10);
  EXPECT_EQ(physics->bodyCount(), 1u);
  EXPECT_NEAR(box.transform().position().x, 0.2f, 1e-3f);

  // Stage: removing the collider alone leaves a body with no shape; rays pass.
  world.destroy(*box.getComponent<BoxCollider>());
  steps(1);
  EXPECT_FALSE(physics->raycast({0.2f, 0, 0}, {0, 0, 1}, 10.0f).has_value());

  // Stage: removing the body alone leaves its trigger child behind as a static trigger.
  Object& zone = world.createObject("Zone", &box);
  zone.addComponent<BoxCollider>().setTrigger(true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  steps(1);
  world.destroy(*box.getComponent<Rigidbody>());
  steps(1);
  Object& ball = sphereBody("Ball", box.transform().position() + Vec3(0, 3, 0), 0.2f);
  seconds(1.5);
  EXPECT_LT(ball.transform().position().y, box.transform().position().y - 1.0f);
  EXPECT_EQ(zoneLog.triggerEnters.size(), 1u);
  EXPECT_EQ(zoneLog.triggerExits.size(), 1u);
}

TEST_F(PhysicsWorldTest, EqualInputsGiveEqualRuns) {
  auto run = [] {
    World w;
    registerPhysicsTypes(w.types());
    w.addSystem(std::make_unique<PhysicsWorld>(w));
    Object& g = w.createObject("G");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {50, 1, 50};
    std::vector<Object*> boxes;
    for (int i = 0; i < 10; ++i) {
      Object& b = w.createObject("B");
      b.transform().setPosition({0.1f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0});
      b.transform().setEuler({0, 7.0f * static_cast<float>(i), 0});
      b.addComponent<Rigidbody>();
      b.addComponent<BoxCollider>();
      boxes.push_back(&b);
    }
    for (int i = 0; i < 200; ++i) w.runFrame(0.02);
    std::vector<float> out;
    for (Object* b : boxes) {
      const Vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(PhysicsWorldTest, BadShapeValuesAreReportedWithTheObjectAndField) {
  Object& o = staticBox("Flat", {0, 0, 0}, {1, 0, 1});
  Object& b = body("Weightless", {0, 5, 0}, 0.0f);
  steps(1);
  std::string all;
  for (const std::string& line : world.log().drain()) all += line + "\n";
  EXPECT_NE(all.find("BoxCollider on /Flat: field 'size'"), std::string::npos) << all;
  EXPECT_NE(all.find("Rigidbody on /Weightless: field 'mass'"), std::string::npos) << all;
  EXPECT_FALSE(physics->raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
  (void)o;
  (void)b;
}

// A body the solver flings to an impossible speed, or to a non-finite state, is put back where it
// was at rest, with a warning, and the body it touches carries on unharmed.
TEST_F(PhysicsWorldTest, ARunawayBodyIsPutBackAtRestWithoutHarmingItsNeighbour) {
  const float nan = std::nanf("");
  const struct {
    const char* name;
    Vec3 velocity, angularVelocity;
  } cases[] = {
      {"far too fast", {0, 0, 1e7f}, {0, 0, 0}},
      {"spinning far too fast", {0, 0, 0}, {0, 5e4f, 0}},
      {"not a number", {nan, 0, 0}, {0, 0, 0}},
  };
  ground();
  Object& runaway = body("Runaway", {0, 0.5f, 0}, 180.0f);
  runaway.addComponent<BoxCollider>().size = {1, 1, 1};
  Object& neighbour = body("Neighbour", {0, 0.5f, 1.01f}, 6000.0f);
  neighbour.addComponent<BoxCollider>().size = {1, 1, 1};
  seconds(1.0);
  world.log().drain();
  Rigidbody& rb = *runaway.getComponent<Rigidbody>();
  Rigidbody& other = *neighbour.getComponent<Rigidbody>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 at = runaway.transform().position();
    rb.setVelocity(c.velocity);
    rb.setAngularVelocity(c.angularVelocity);
    steps(1);
    EXPECT_LT(glm::length(runaway.transform().position() - at), 0.01f);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    EXPECT_EQ(rb.angularVelocity(), Vec3(0.0f));
    std::string all;
    for (const std::string& line : world.log().drain()) all += line + "\n";
    EXPECT_NE(all.find("Rigidbody on /Runaway ran away"), std::string::npos) << all;
    steps(5);
    const Vec3 v = other.velocity();
    EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
    EXPECT_LT(glm::length(v), 1.0f);
    EXPECT_LT(glm::length(neighbour.transform().position() - Vec3(0, 0.5f, 1.01f)), 0.1f);
  }
}

}  // namespace
}  // namespace tw::test

// Propellers: they spin at a fixed rate, break on buildings only from 3 s after deployment and
// only once, drop a loose piece, and can break again after a repair.
#include <cmath>

#include "game/vehicle/car_damage2.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/wing_rotation.h"
#include "runtime/anim/animation.h"
#include "runtime/ui/ui_image.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

// The tank with its main propeller sticking out above the front of the hull, a repair kit, and
// a wall tagged "Building" parked far away until a test moves it onto the propeller.
Json propellerScene() {
  TankOptions o;
  o.takeOffSpeed = 1000;  // stays deployed on the spot
  o.components.push_back({{"type", "CarDamage2"}, {"Wings", {"/Tank/PropMain"}}});
  o.children.push_back({{"name", "PropMain"},
                        {"tag", "FAN"},
                        {"position", {0, 0.8, 2.3}},
                        {"components",
                         {{{"type", "BoxCollider"}, {"size", {1, 0.2, 0.6}}},
                          {{"type", "Fan"}, {"DM", "/Tank"}, {"Imain", 1}, {"Wings", "template:test_piece"}}}}});
  Json objects = tankObjects(o);
  objects.push_back({{"name", "Wall"},
                     {"tag", "Building"},
                     {"position", {0, -100, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {3, 0.3, 0.2}}}}}});
  return objects;
}

class Propeller : public TankScene {
 protected:
  Propeller() {
    // The piece's own scale must not matter: the break sets it.
    const Json piece = {{"objects", {{{"name", "LoosePiece"}, {"scale", {3, 3, 3}},
                                      {"components", {{{"type", "BoxCollider"}, {"size", {1, 0.1, 0.3}}}}}}}}};
    EXPECT_THAT(world.registerTemplate("test_piece", piece, "test_piece.json"), Succeeded());
  }

  Fan& fan() { return *at("/Tank/PropMain").getComponent<Fan>(); }

  // Moves the wall onto the propeller for a few frames and away again; the tank is put back.
  void touchWall() {
    Transform& tank = at("/Tank").transform();
    const Vec3 home = tank.position();
    at("/Wall").transform().setPosition(home + Vec3(0.0f, 0.8f, 2.5f));
    frames(3);
    at("/Wall").transform().setPosition({0.0f, -100.0f, 0.0f});
    frames(1);
    tank.setPosition(home);
    tank.setRotation(math::identity());
    body().setVelocity(Vec3(0.0f));
    body().setAngularVelocity(Vec3(0.0f));
  }

  std::vector<Object*> pieces() {
    std::vector<Object*> out;
    world.forEachObject([&](Object& o) {
      if (o.name().starts_with("LoosePiece") && !o.markedForRemoval()) out.push_back(&o);
      return true;
    });
    return out;
  }
};

TEST_F(Propeller, BreaksOnABuildingFrom3sAfterDeploymentOnceAndAgainAfterARepair) {
  load(propellerScene());
  startFloating();

  // Stage 1: deployed for 2 s: a building touches the propeller and nothing breaks.
  plane().PlaneTakeClick();
  seconds(2.0);
  touchWall();
  EXPECT_EQ(fan().Check, 0);
  EXPECT_TRUE(at("/Tank/PropMain").activeSelf());
  EXPECT_FALSE(plane().IsMainFan);
  EXPECT_TRUE(plane().IsFan);
  EXPECT_TRUE(pieces().empty());

  // Stage 2: 3 s after deployment the touch breaks it: the propeller vanishes, a piece drops,
  // the main propeller is marked broken and the tank crash-lands into the ground state.
  seconds(1.0);
  ASSERT_TRUE(plane().DestroyFan);
  touchWall();
  EXPECT_EQ(fan().Check, 1);
  EXPECT_FALSE(at("/Tank/PropMain").activeSelf());
  EXPECT_TRUE(plane().IsMainFan);
  EXPECT_FALSE(plane().IsFan);
  EXPECT_FALSE(wingrotation::wingstart(world));
  EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, "planered");
  ASSERT_EQ(pieces().size(), 1u);

  // Stage 3: breaking an already broken propeller does nothing.
  fan().ItsMe();
  frames(1);
  EXPECT_EQ(pieces().size(), 1u);

  // Stage 4: the repair puts the tank in the deployed state with the propeller re-armed.
  at("/Tank").getComponent<CarDamage2>()->RepairCAR();
  EXPECT_TRUE(at("/Tank/PropMain").activeSelf());
  EXPECT_EQ(fan().Check, 0);
  EXPECT_FALSE(plane().IsMainFan);
  EXPECT_TRUE(plane().IsFan);
  EXPECT_TRUE(wingrotation::wingstart(world));
  EXPECT_TRUE(at("/Tank/Burner").activeSelf());
  EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, "planegreen");
  EXPECT_TRUE(at("/Tank").getComponent<Animation>()->isPlaying(CarPlane::kWingClip));

  // Stage 5: it breaks again.
  frames(2);
  touchWall();
  EXPECT_EQ(fan().Check, 1);
  EXPECT_TRUE(plane().IsMainFan);
  EXPECT_EQ(pieces().size(), 2u);
}

TEST_F(Propeller, ARepairBringsBackEveryBrokenPropellerOfEachTank) {
  for (const int userCar : {0, 1, 2}) {
    SCOPED_TRACE(userCar);
    setPref("UserCar", userCar);
    ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
    frames(2);
    Object& tank = *world.findWithTag("PlayerCar");
    const std::vector<Fan*> fans = tank.getComponentsInChildren<Fan>();
    ASSERT_EQ(fans.size(), 3u);
    for (Fan* f : fans) f->ItsMe();
    frames(1);
    ASSERT_TRUE(tank.getComponent<CarPlane>()->IsMainFan);

    tank.getComponent<CarDamage2>()->RepairCAR();
    for (Fan* f : fans) {
      EXPECT_TRUE(f->object().activeInHierarchy()) << f->object().path();
      EXPECT_EQ(f->Check, 0);
    }
  }
}

TEST_F(Propeller, TheDroppedPieceFallsWithMass5AtTheChosenTanksScaleForFiveSeconds) {
  struct Case {
    int userCar;
    float scale;
  } cases[] = {{0, 8.0f}, {1, 1.0f}, {2, 1.0f}};
  load(propellerScene());
  startFloating();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userCar);
    setPref("UserCar", c.userCar);
    fan().Check = 0;
    at("/Tank/PropMain").setActive(true);
    fan().ItsMe();
    std::vector<Object*> found = pieces();
    ASSERT_EQ(found.size(), 1u);
    Object& piece = *found.front();
    EXPECT_EQ(piece.transform().localScale(), Vec3(c.scale));
    EXPECT_EQ(piece.transform().position(), at("/Tank/PropMain").transform().position());
    ASSERT_NE(piece.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(piece.getComponent<Rigidbody>()->mass, 5.0f);
    const float y = piece.transform().position().y;
    seconds(4.9);
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_LT(pieces().front()->transform().position().y, y - 10.0f);
    seconds(0.2);
    EXPECT_TRUE(pieces().empty());
  }
}

TEST_F(Propeller, SpinsAt1500DegreesPerSecondWhateverTheFrameRate) {
  // Mounted on its side as on the tanks: the spin is about its own up axis.
  load({{{"name", "Blades"}, {"euler", {90, 0, 0}}, {"components", {{{"type", "wingrotation"}}}}}});
  Transform& t = at("/Blades").transform();
  const Quat mounted = t.rotation();
  wingrotation::wingstart(world) = true;
  for (const double fps : {30.0, 60.0, 120.0}) {
    SCOPED_TRACE(fps);
    t.setRotation(mounted);
    seconds(1.0, 1.0 / fps);
    const Quat expected = mounted * math::angleAxis(1500.0f, math::kUp);
    const float gap = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(t.rotation(), expected)))) * math::kRadToDeg;
    EXPECT_LT(gap, 0.05f);
  }
  // Without the flag nothing turns.
  wingrotation::wingstart(world) = false;
  t.setRotation(mounted);
  seconds(0.5);
  EXPECT_EQ(t.rotation(), mounted);
}

}  // namespace
}  // namespace tw::game::test

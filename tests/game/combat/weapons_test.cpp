// The player's weapons: the target is an AI body on screen, never one behind the camera, and a
// salvo homes on it when there is one or flies pushed under physics when there is none.
#include "game/combat/missile_shoot.h"
#include "runtime/core/object_pool.h"
#include "runtime/physics/rigidbody.h"
#include "tests/game/combat/combat_scene.h"

namespace tw::game::test {
namespace {

class Weapons : public CombatScene {
 protected:
  weapons& gun() { return get<weapons>("/Tank"); }
};

struct TargetCase {
  const char* name;
  Vec3 body;
  bool chosen;
};

TEST_F(Weapons, TargetIsTheAiBodyOnScreenOnly) {
  const TargetCase cases[] = {
      {"ahead", {0, 0, 30}, true},
      {"behind the camera", {0, 0, -30}, false},
      {"far off to the side", {80, 0, 5}, false},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json objects = cameraAndTank({0, -50, 0});  // the tank out of the way below the view
    objects.push_back(standingAiCar(c.body));
    load(objects);
    bool everChosen = false;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      everChosen |= gun().Shoot_Target.get() != nullptr;
    }
    EXPECT_EQ(everChosen, c.chosen);
    if (c.chosen) {
      EXPECT_EQ(gun().Shoot_Target.get(), &at("/AI/Body"));
    }
  }
}

TEST_F(Weapons, SalvoHomesOnTheTargetOrFliesPushedWithoutOne) {
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "a body in view" : "no body in view");
    Json objects = cameraAndTank({0, -50, 0});
    objects.push_back(standingAiCar(visible ? Vec3(0, 0, 40) : Vec3(0, 0, -40)));
    load(objects);
    frames(3);
    gun().Missile_Fire();
    std::vector<Object*> missiles;
    world.forEachObject([&](Object& o) {
      if (o.compareTag("Missile_Tag") && o.activeInHierarchy()) missiles.push_back(&o);
      return true;
    });
    ASSERT_EQ(missiles.size(), 2u) << "one missile per launch point";
    frames(1);
    for (Object* m : missiles) {
      auto& body = *m->getComponent<Rigidbody>();
      if (visible) {
        EXPECT_EQ(m->getComponent<MissileShoot>()->Target_AI.get(), &at("/AI/Body"));
        EXPECT_FALSE(body.useGravity);
        EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1e-3f) << "a guided missile gets no push";
      } else {
        EXPECT_EQ(m->getComponent<MissileShoot>()->Target_AI.get(), nullptr);
        EXPECT_TRUE(body.useGravity);
        EXPECT_NEAR(body.velocity().z, 3500.0f * 0.02f, 0.5f);  // one push along the launch axis
      }
    }
  }
}

}  // namespace
}  // namespace tw::game::test

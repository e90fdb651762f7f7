// Bullets: their 2 s life, the impact effect chosen by the surface's tag and standing on it,
// and pooled copies that start every flight afresh.
#include "game/combat/bullet.h"
#include "runtime/core/object_pool.h"
#include "runtime/physics/rigidbody.h"
#include "tests/game/combat/combat_scene.h"

namespace tw::game::test {
namespace {

class Projectiles : public CombatScene {
 protected:
  // Each element of extra joins the camera and tank as one more object. The frame at the end lets
  // the scene start up before the first shot.
  void loadWith(Json extra = Json::array()) {
    Json objects = cameraAndTank({0, 0, 0});
    for (const Json& o : extra) objects.push_back(o);
    load(objects);
    frames(1);
  }
  // Returns the first active object tagged "Bullet", or null if there is none. An earlier bullet
  // still in flight could be returned in place of the new one, so end that one first.
  Object* fire() {
    get<weapons>("/Tank").Fire_Bullet();
    Object* found = nullptr;
    world.forEachObject([&](Object& o) {
      if (o.compareTag("Bullet") && o.activeInHierarchy() && !found) found = &o;
      return true;
    });
    return found;
  }
  std::size_t taken(const char* effect) { return world.system<ObjectPool>()->takenOf(world.findTemplate(effect)); }
  // The slab is thin along its own y, so its up vector is the normal of the broad face. Turned 90
  // degrees about x it stands upright, with its faces at z = 9.8 and 10.2.
  static Json wall(const char* tag, Vec3 euler = Vec3(0.0f)) {
    return {{"name", "Wall"},
            {"tag", tag},
            {"position", {0, 0, 10}},
            {"euler", {euler.x, euler.y, euler.z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {10, 0.4, 10}}}}}};
  }
};

TEST_F(Projectiles, BulletThatHitsNothingIsGoneAfterTwoSeconds) {
  loadWith();
  Object* bullet = fire();
  ASSERT_NE(bullet, nullptr);
  seconds(1.9);
  EXPECT_TRUE(bullet->activeInHierarchy());
  // This reaches 2.04 s, two frames past the end of the bullet's life. The pointer can still be
  // read because the pool parks the object and does not delete it.
  seconds(0.14);
  EXPECT_FALSE(bullet->activeInHierarchy());
}

TEST_F(Projectiles, ImpactEffectByTheTagHit) {
  struct Case {
    const char* tag;
    const char* effect;  // nullptr: no effect, the bullet flies on
  };
  const Case cases[] = {{"Road", "t_rock"},       {"CITY", "t_rock"},   {"Untagged", "t_rock"}, {"AICar", "t_metal"},
                        {"PlayerCar", "t_metal"}, {"Meatal", "t_metal"}, {"Building", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Loading anew for each tag also starts the effect counts from zero, which the exact counts
    // below rely on.
    loadWith({wall(c.tag, {90, 0, 0})});  // standing across the line of fire
    Object* bullet = fire();
    ASSERT_NE(bullet, nullptr);
    // At 160 m/s the bullet covers 48 m in this time, well past the wall, while its 2 s are far
    // from over.
    seconds(0.3);
    const std::size_t rocks = taken("t_rock"), metals = taken("t_metal");
    if (c.effect) {
      EXPECT_EQ(std::string(c.effect) == "t_rock" ? rocks : metals, 1u);
      // The sum rules out the other effect appearing as well.
      EXPECT_EQ(rocks + metals, 1u);
      EXPECT_FALSE(bullet->activeInHierarchy()) << "gone at its impact";
    } else {
      EXPECT_EQ(rocks + metals, 0u);
      EXPECT_TRUE(bullet->activeInHierarchy()) << "flies on until its 2 s are up";
    }
  }
}

TEST_F(Projectiles, EffectStandsOnASlopedSurface) {
  loadWith({wall("Road", {-60, 0, 0})});  // a steep slope facing the gun
  const Vec3 slopeUp = at("/Wall").transform().up();
  // The slope's normal is about (0, 0.5, -0.87), so its z must be negative for the broad face to
  // look back at the gun.
  ASSERT_LT(slopeUp.z, 0.0f);
  fire();
  seconds(0.3);
  Object* effect = nullptr;
  world.forEachObject([&](Object& o) {
    // The template is named t_rock too, so the match also has to be active and in the active
    // scene.
    if (o.name() == "t_rock" && o.activeInHierarchy() && o.scene() == &world.activeScene()) effect = &o;
    return !effect;
  });
  ASSERT_NE(effect, nullptr);
  // A dot product above 0.999 allows a tilt of about 2.6 degrees.
  EXPECT_GT(glm::dot(effect->transform().up(), slopeUp), 0.999f);
  EXPECT_NEAR(effect->transform().position().z, 10.0f, 1.5f) << "at the contact";
}

TEST_F(Projectiles, ReusedBulletCarriesNothingFromItsLastFlight) {
  loadWith();
  Object* first = fire();
  ASSERT_NE(first, nullptr);
  seconds(1.0);
  // Mess up the first flight: a sideways speed and a changed field.
  first->getComponent<Rigidbody>()->setVelocity({0, 50, 0});
  first->getComponent<Bullet>()->Rock = nullptr;
  first->getComponent<Bullet>()->Destroy_Bullet();
  // The bullet is parked by the end of this frame; only then can the next shot take it again.
  frames(1);
  ASSERT_FALSE(first->activeInHierarchy());

  Object* second = fire();
  ASSERT_EQ(second, first) << "the parked copy is handed out again";
  frames(1);
  const Vec3 v = second->getComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.y, 0.0f, 1e-3f);
  EXPECT_NEAR(v.z, 8000.0f * 0.02f, 0.5f) << "one fresh push, nothing carried over";
  EXPECT_EQ(second->getComponent<Bullet>()->Rock.get(), world.findTemplate("t_rock"));
  // This is 1.87 s into the second flight. A timer left from the first shot would have ended it
  // after about 0.98 s.
  seconds(1.85);
  EXPECT_TRUE(second->activeInHierarchy()) << "its 2 s start again at the new shot";
  seconds(0.2);
  EXPECT_FALSE(second->activeInHierarchy());
}

}  // namespace
}  // namespace tw::game::test

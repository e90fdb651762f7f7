// The AI vehicle's decisions by distance to the tank (chase and patrol hysteresis, the gun's
// range), its hit budget, and the stuck check that puts a patrol that makes no way back.
#include <cmath>

#include "game/combat/bullet.h"
#include "runtime/physics/collider.h"
#include "tests/game/combat/combat_scene.h"

namespace tw::game::test {
namespace {

constexpr Vec3 kAi{0, 0, 100};

class AiCar : public CombatScene {
 protected:
  AiCar() {
    Json objects = cameraAndTank(kAi + Vec3(500, 0, 0));
    objects.push_back(standingAiCar(kAi));
    // Colliders to hit the vehicle with, tagged as the projectiles are.
    for (const char* tag : {"Bullet", "Missile_Tag"})
      objects.push_back({{"name", tag},
                         {"tag", tag},
                         {"position", {-300, 0, 0}},
                         {"components", {{{"type", "SphereCollider"}, {"radius", 0.1}}}}});
    load(objects);
    frames(1);
  }
  AI_Car& ai() { return get<AI_Car>("/AI"); }
  void tankAt(float distance) { at("/Tank").transform().setPosition(kAi + Vec3(distance, 0, 0)); }
  void hitBy(const char* tag) {
    Collision c;
    c.collider = at(std::string("/") + tag).getComponent<Collider>();
    c.object = &at(std::string("/") + tag);
    ai().onCollisionEnter(c);
  }
  void pushAway() { at("/AI").transform().setPosition(kAi + Vec3(0, 0, 10)); }
  bool atStart() { return glm::distance(at("/AI").transform().position(), kAi) < 1e-3f; }
};

TEST_F(AiCar, ChasesFrom40AndPatrolsAgainFrom75) {
  struct Step {
    float distance;
    bool patrolling;  // Chase is true while patrolling
  };
  const Step steps[] = {{41, true}, {39, false}, {74, false}, {41, false}, {76, true}, {74, true}, {40, false}};
  for (const Step& s : steps) {
    tankAt(s.distance);
    frames(1);
    EXPECT_EQ(ai().Chase, s.patrolling) << "tank at " << s.distance << " m";
  }
}

TEST_F(AiCar, FiresOnlyBetween2And25Metres) {
  struct Range {
    float distance;
    std::size_t shots;  // in 0.9 s: at once, then every 0.5 s
  };
  // Both ends are open: exactly 2 m and exactly 25 m hold fire.
  const Range ranges[] = {{1.9f, 0}, {2.0f, 0}, {25.0f, 0}, {25.1f, 0}, {3.0f, 2}, {24.9f, 2}};
  for (const Range& r : ranges) {
    tankAt(r.distance);
    frames(1);  // into the chase
    ASSERT_EQ(ai().Distance, r.distance) << "the row must test the distance it names";
    const std::size_t before = bulletsTaken();
    ai().nxt = 0;
    seconds(0.9);
    EXPECT_EQ(bulletsTaken() - before, r.shots) << "tank at " << r.distance << " m";
  }
}

TEST_F(AiCar, TwentyFifthBulletOrOneMissileSendsItBack) {
  pushAway();
  for (int i = 0; i < 24; ++i) hitBy("Bullet");
  seconds(0.3);
  EXPECT_FALSE(atStart()) << "24 hits leave it where it is";
  EXPECT_EQ(ai().LifeAI, 1);

  hitBy("Bullet");
  frames(2);
  EXPECT_FALSE(atStart()) << "the reset comes 0.1 s later";
  seconds(0.1);
  EXPECT_TRUE(atStart());

  // The budget is not restored: from now on every bullet sends it back.
  pushAway();
  hitBy("Bullet");
  seconds(0.2);
  EXPECT_TRUE(atStart());
  EXPECT_EQ(ai().currentWaypoint, ai().DefaultValue);
}

// A chasing car runs into its own shots: they pass it by, neither counting against its budget
// nor ending on it. The tank's shots still count.
TEST_F(AiCar, ItsOwnBulletsNeverHitIt) {
  const struct {
    const char* shooter;
    bool counts;
  } shots[] = {{"/AI", false}, {"/Tank", true}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.shooter);
    const int before = ai().hitsLeft;
    if (std::string_view(shot.shooter) == "/AI")
      ai().Ai_Fire();
    else
      get<weapons>("/Tank").Fire_Bullet();
    Bullet* fired = nullptr;
    for (Bullet* b : world.findComponents<Bullet>())
      if (b->object().activeSelf() && b->Shooter.get() == &at(shot.shooter)) fired = b;
    ASSERT_NE(fired, nullptr);
    // The bullet's contact with the vehicle, seen from both sides.
    Collision onCar;
    onCar.collider = fired->object().getComponent<Collider>();
    onCar.object = &fired->object();
    ai().onCollisionEnter(onCar);
    Collision onBullet;
    onBullet.collider = at("/AI").getComponent<Collider>();
    onBullet.object = &at("/AI");
    onBullet.contacts.push_back({at("/AI").transform().position(), {0, 0, -1}, 0.0f, onBullet.collider, nullptr});
    fired->onCollisionEnter(onBullet);
    EXPECT_EQ(ai().hitsLeft, before - (shot.counts ? 1 : 0));
    frames(1);  // a spent bullet goes back to its pool at the end of the frame
    EXPECT_EQ(fired->object().activeSelf(), !shot.counts) << "a hit ends the bullet";
  }
}

TEST_F(AiCar, MissileResetsAtOnceWhateverTheLifeLeft) {
  pushAway();
  hitBy("Missile_Tag");
  seconds(0.2);
  EXPECT_TRUE(atStart());
  EXPECT_EQ(ai().LifeAI, 100);
  EXPECT_TRUE(ai().Chase);
}

TEST_F(AiCar, APatrolThatMakesNoWayForTenSecondsIsPutBackOnItsLoop) {
  struct Case {
    const char* what;
    float tank;      // metres from the vehicle's start
    float creep;     // metres it is moved each frame
    bool putBack;
  } cases[] = {
      {"stuck on patrol", 500, 0.0f, true},
      {"creeping on patrol at 0.5 m/s", 500, 0.01f, false},
      {"stuck while it chases the tank", 30, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json objects = cameraAndTank(kAi + Vec3(c.tank, 0, 0));
    objects.push_back(standingAiCar(kAi));
    load(objects);
    frames(1);  // start-up: checks every 10 s from here
    pushAway();  // the way the first check sees
    const auto run = [&](double s) {
      for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) {
        Transform& t = at("/AI").transform();
        t.setPosition(t.position() + Vec3(c.creep, 0, 0));
        frames(1);
      }
    };
    run(10.2);
    EXPECT_FALSE(atStart()) << "it had moved before the first check";
    run(9.6);
    EXPECT_FALSE(atStart()) << "before the second check";
    run(0.4);
    EXPECT_EQ(atStart(), c.putBack);
  }
}

}  // namespace
}  // namespace tw::game::test

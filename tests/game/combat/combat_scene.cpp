/*
 * Builds the pieces of small combat scenes as JSON and registers the templates they refer to. The
 * fixture's constructor registers these once, before a derived fixture's own constructor runs, so
 * a test can load several scenes in turn against the same templates. A test takes the array from
 * cameraAndTank, appends standingAiCar or objects of its own, and loads the result. Shots come
 * from an object pool, and its count of bullets handed out shows how often a gun has fired.
 */
#include "tests/game/combat/combat_scene.h"

#include <cmath>
#include <stdexcept>

#include "runtime/core/object_pool.h"

namespace tw::game::test {
namespace {

// A template that is refused throws here, so the fixture's constructor fails with the
// registration's own message.
void add(World& world, std::string_view name, const Json& root) {
  const Result<Object*> registered = world.registerTemplate(name, Json{{"objects", {root}}}, std::string(name) + ".json");
  if (!registered) throw std::runtime_error(registered.failure().message());
}

}  // namespace

void registerCombatTemplates(World& world) {
  // Each effect object bears its template's name, by which the sloped-surface test finds it in the
  // scene.
  for (const char* effect : {"t_rock", "t_metal", "t_boom", "t_flash", "t_wreck"}) add(world, effect, {{"name", effect}});
  // With mass 1, a push of 8000 over one 0.02 s frame gives 160 m/s. That is 3.2 m a frame, far
  // more than the 0.4 m thickness of the projectile tests' wall, hence continuousCollision.
  add(world, "t_bullet",
      {{"name", "Bullet"},
       {"tag", "Bullet"},
       {"components",
        {{{"type", "Rigidbody"}, {"mass", 1}, {"useGravity", false}, {"continuousCollision", true}},
         {{"type", "SphereCollider"}, {"radius", 0.1}},
         {{"type", "Bullet"}, {"Rock", "template:t_rock"}, {"Meatal", "template:t_metal"}}}}});
  add(world, "t_missile",
      {{"name", "Missile"},
       {"tag", "Missile_Tag"},
       {"components",
        {{{"type", "Rigidbody"}, {"mass", 1}, {"useGravity", false}, {"continuousCollision", true}},
         {{"type", "SphereCollider"}, {"radius", 0.2}},
         {{"type", "MissileShoot"}, {"Explose", "template:t_boom"}, {"Car_Prefab", "template:t_wreck"}}}}});
}

Json cameraAndTank(Vec3 tank) {
  // The chase camera sits on its own object so that following the tank does not move the view.
  const Json camera = {{"name", "MainCamera"},
                       {"tag", "MainCamera"},
                       {"components", {{{"type", "Camera"}, {"fov", 60}, {"near", 0.3}, {"far", 500}}}}};
  const Json chase = {{"name", "Chase"}, {"components", {{{"type", "DravikSmoothCamera"}, {"UserCar", {"/Tank"}}}}}};
  // Missile takes the bullet template; the missile itself goes into Missile_Object.
  const Json weapons = {{"type", "weapons"},
                        {"GunEnd_position", {"/Tank/Gun"}},
                        {"Missile", "template:t_bullet"},
                        {"Muzzle", "template:t_flash"},
                        {"Missile_End_Position", {"/Tank/LaunchL", "/Tank/LaunchR"}},
                        {"Missile_Object", "template:t_missile"},
                        {"Missile_Muzzle", "template:t_flash"}};
  const Json t = {{"name", "Tank"},
                  {"tag", "PlayerCar"},
                  {"position", {tank.x, tank.y, tank.z}},
                  {"components", {{{"type", "CarPlane"}, {"Fire", "/Tank"}}, weapons}},
                  {"children",
                   {{{"name", "Gun"}, {"position", {0, 0, 1}}},
                    {{"name", "LaunchL"}, {"position", {-1, 0, 1}}},
                    {{"name", "LaunchR"}, {"position", {1, 0, 1}}}}}};
  return {camera, chase, t};
}

Json standingAiCar(Vec3 at) {
  const Json ai = {{"type", "AI_Car"},
                   {"pathGroup", "/AI/Path"},
                   {"Gun_EndPosition", "/AI/Gun"},
                   {"Bullet", "template:t_bullet"},
                   {"Muzzle", "template:t_flash"},
                   {"LookPlayer", "/AI/Turret"}};
  // The collider sits on the root, so a hit meets the tag "AICar"; the mesh child tagged "AI_R"
  // has none.
  const Json box = {{"type", "BoxCollider"}, {"size", {2, 1, 4}}};
  const Json body = {{"name", "Body"},
                     {"tag", "AI_R"},
                     {"components",
                      {{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", {2, 1, 4}}}, {{"type", "Body"}}}}};
  const Json children = {{{"name", "Path"}, {"position", {0, 0, 30}}},
                         {{"name", "Gun"}, {"position", {0, 0, 3}}},
                         {{"name", "Turret"}, {"components", {{{"type", "LookPlayer"}}}}},
                         body};
  return {{"name", "AI"},
          {"tag", "AICar"},
          {"position", {at.x, at.y, at.z}},
          {"components", {box, ai}},
          {"children", children}};
}

CombatScene::CombatScene() { registerCombatTemplates(world); }

// Gives 0 while the world has no pool. The count is a running total, so tests compare it before
// and after firing.
std::size_t CombatScene::bulletsTaken() {
  const ObjectPool* pool = world.system<ObjectPool>();
  if (!pool) return 0;
  return pool->takenOf(world.findTemplate("t_bullet"));
}

}  // namespace tw::game::test

// Console commands for the city's traffic and the editor view:
//   traffic count     {"bikes":n,"craft":n}
//   traffic moving    how many bikes and craft moved (0.5 m or more) since the last call
//   traffic problems  the bikes and craft under the ground, inside a building or far outside the
//                     map, as "path: reason" lines (an empty list when all is well)
// Linked into the app, since it reads the game's traffic components.
#include <cmath>
#include <map>
#include <memory>

#include "app/console/traffic_commands.h"
#include "game/state/vocabulary.h"
#include "game/traffic/aifly.h"
#include "game/traffic/dravik_motorcycle_controller.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"

namespace tw::console {
namespace {

constexpr float kMapHalfSize = 420.0f;   // the city and its margin reach about 330 m from the centre
constexpr float kBelowGround = -2.0f;    // the streets are at 0
constexpr float kMovedEnough = 0.5f;     // metres between two calls

std::vector<Object*> trafficObjects(const World& w) {
  std::vector<Object*> out;
  for (auto* b : w.findComponents<game::DravikMotorcycleController>()) out.push_back(&b->object());
  for (auto* c : w.findComponents<game::AIFLY>()) out.push_back(&c->object());
  return out;
}

// Whether a building's roof stands above `p`: the first thing a ray from high above meets over
// that spot is a building, higher than the vehicle.
bool insideBuilding(World& w, Vec3 p) {
  PhysicsWorld* physics = w.system<PhysicsWorld>();
  if (!physics) return false;
  const auto hit = physics->raycast(Vec3(p.x, 400.0f, p.z), Vec3(0, -1, 0), 400.0f - p.y);
  return hit && hit->collider && hit->collider->object().compareTag(game::tags::kBuilding) && hit->point.y > p.y + 0.5f;
}

}  // namespace

void addTrafficCommands(Console& console) {
  auto last = std::make_shared<std::map<std::string, Vec3>>();
  console.add("traffic", "traffic count|moving|problems", [last](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: traffic count|moving|problems");
    World& w = ctx.world;
    if (a[0] == "count")
      return Result::query(Json{{"bikes", w.findComponents<game::DravikMotorcycleController>().size()},
                                {"craft", w.findComponents<game::AIFLY>().size()}});
    if (a[0] == "moving") {
      int moving = 0;
      for (Object* o : trafficObjects(w)) {
        const Vec3 p = o->transform().position();
        auto it = last->find(o->path());
        if (it != last->end() && glm::length(p - it->second) >= kMovedEnough) ++moving;
        (*last)[o->path()] = p;
      }
      return Result::query(moving);
    }
    if (a[0] == "problems") {
      Json out = Json::array();
      for (Object* o : trafficObjects(w)) {
        const Vec3 p = o->transform().position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) out.push_back(o->path() + ": not finite");
        else if (p.y < kBelowGround) out.push_back(o->path() + ": under the ground");
        else if (std::fabs(p.x) > kMapHalfSize || std::fabs(p.z) > kMapHalfSize) out.push_back(o->path() + ": outside the map");
        else if (insideBuilding(w, p)) out.push_back(o->path() + ": inside a building");
      }
      return Result::query(out);
    }
    return Result::fail("usage: traffic count|moving|problems");
  });
}

}  // namespace tw::console

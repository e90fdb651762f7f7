#include "app/autoplay/road_driver.h"

#include <algorithm>
#include <cmath>

#include "runtime/input/input_system.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/physics/rigidbody.h"

namespace tw::app::autoplay {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

void RoadDriver::key(const char* name, bool down) {
  if (auto* in = w_.system<InputSystem>()) in->state().setKey(name, down);
}

std::optional<RoadDriver::Obstacle> RoadDriver::trafficAhead(Vec3 pos, Vec2 f, float speed) const {
  const Vec2 right(f.y, -f.x);
  const float reach = 6.0f + 1.5f * speed;
  std::optional<Obstacle> nearest;
  float nearestAhead = reach;
  auto consider = [&](const Object& o) {
    if (!o.activeInHierarchy()) return;
    const Vec3 at = o.transform().position();
    const Vec2 rel(at.x - pos.x, at.z - pos.z);
    const float ahead = glm::dot(rel, f), lateral = glm::dot(rel, right);
    if (ahead > 0.0f && ahead < nearestAhead && std::abs(lateral) < 3.5f) {
      nearestAhead = ahead;
      nearest = Obstacle{lateral};
    }
  };
  for (const char* group : {"/AIVehicles", "/Motorbikes"})
    if (const Object* traffic = w_.findPath(group))
      for (const auto& v : traffic->children()) consider(*v);
  // A vehicle a missile sent home leaves a burning wreck where it stood.
  for (const Object* o : w_.findAllWithTag("Meatal"))
    if (o->name().rfind("Wreck", 0) == 0) consider(*o);
  return nearest;
}

bool RoadDriver::vehicleInFront(Vec3 pos, Vec2 f) const {
  const Object* traffic = w_.findPath("/AIVehicles");
  if (!traffic) return false;
  for (const auto& v : traffic->children()) {
    if (!v->activeInHierarchy()) continue;
    const Vec3 at = v->transform().position();
    const Vec2 rel(at.x - pos.x, at.z - pos.z);
    const float d = glm::length(rel);
    if (d > 3.0f && d < 35.0f && glm::dot(rel, f) > 0.75f * d) return true;
  }
  return false;
}

void RoadDriver::release() {
  for (const char* k : {"w", "a", "s", "d", "r"}) key(k, false);
}

// Steers by the keys toward the next corner of the road path to `target`.
void RoadDriver::drive(Object& tank, Vec3 target, float cruise) {
  const Vec3 pos = tank.transform().position();
  auto* nav = w_.system<NavMeshSystem>();
  if (nav && (flat(target, pathTarget_) > 0.5f || ++pathAge_ > 30)) {
    pathTarget_ = target;
    pathAge_ = 0;
    // Off the mesh (a pavement, a verge) the nearest road point is searched wider.
    auto from = nav->nearestPoint(pos, 6.0f), to = nav->nearestPoint(target, 8.0f);
    if (!from) from = nav->nearestPoint(pos, 20.0f);
    if (!to) to = nav->nearestPoint(target, 30.0f);
    std::vector<Vec3> path = from && to ? nav->findPath(*from, *to) : std::vector<Vec3>{};
    if (!path.empty() || flat(target, pathTarget_) > 0.5f) path_ = std::move(path);
  }
  Vec3 aim = target;
  for (const Vec3& corner : path_)
    if (flat(corner, pos) > 4.0f) {
      aim = corner;
      break;
    }
  if (!path_.empty() && flat(path_.back(), pos) < 4.0f) aim = target;

  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = glm::normalize(Vec2(fwd.x, fwd.z) + Vec2(1e-6f));
  const auto* body = tank.getComponent<Rigidbody>();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  // Traffic in the way: pass it on the side it leaves free, and not at full speed.
  const std::optional<Obstacle> blocked = trafficAhead(pos, f, speed);
  // An AI vehicle in front (they chase the tank from 40 m) gets a missile salvo, which homes on
  // it and sends it back to its start; the key is let go every other frame so that each press
  // is a new salvo.
  const bool shoot = vehicleInFront(pos, f) && !missileKey_;
  key("r", shoot);
  missileKey_ = shoot;
  if (blocked) {
    const Vec2 right(f.y, -f.x);
    const float side = blocked->lateral > 0 ? -4.0f : 4.0f;
    aim = pos + Vec3(f.x, 0, f.y) * 12.0f + Vec3(right.x, 0, right.y) * side;
  }
  const Vec2 d = glm::normalize(Vec2(aim.x - pos.x, aim.z - pos.z) + Vec2(1e-6f));
  const float cross = f.y * d.x - f.x * d.y;  // > 0: the aim is to the right
  const float dot = glm::dot(f, d);
  const float yawRate = body ? body->angularVelocity().y : 0.0f;  // > 0: turning right
  const float error = std::atan2(cross, dot);
  // The keys steer at full lock, so the turn is damped by the turn already under way: without
  // it the tank weaves and misses a ring of two metres.
  const float steer = error - 0.3f * yawRate;
  if (reversing_ > 0) {
    --reversing_;
    key("w", false);
    key("s", true);
    key("a", error > 0);
    key("d", error < 0);
    return;
  }
  key("d", steer > 0.04f);
  key("a", steer < -0.04f);
  // Slow for sharp turns and the last metres; full gas otherwise.
  const float toTarget = flat(target, pos);
  // Near the checkpoint the turning circle must be small enough to hit a ring of 2 m.
  const bool near = toTarget < 18.0f;
  float limit = near ? (dot < 0.8f ? 3.0f : 7.0f) : dot < 0.5f ? 7.0f : dot < 0.9f ? 12.0f : toTarget < 35.0f ? 10.0f : kCruise;
  // A slower cruise (lining up for a take-off) holds on the straight as well.
  if (cruise < kCruise && (cruise < limit || dot > 0.9f)) limit = cruise;
  if (blocked) limit = std::min(limit, 8.0f);
  key("w", speed < limit);
  key("s", speed > limit + 3.0f);
}

}  // namespace tw::app::autoplay

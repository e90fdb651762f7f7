#include "app/autoplay/road_driver.h"

#include <cmath>

#include "runtime/input/input_system.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/physics/rigidbody.h"

namespace tw::app::autoplay {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

void RoadDriver::key(const char* name, bool down) {
  if (auto* in = w_.system<InputSystem>()) in->state().setKey(name, down);
}

void RoadDriver::release() {
  for (const char* k : {"w", "a", "s", "d"}) key(k, false);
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
  const Vec2 d = glm::normalize(Vec2(aim.x - pos.x, aim.z - pos.z) + Vec2(1e-6f));
  const float cross = f.y * d.x - f.x * d.y;  // > 0: the aim is to the right
  const float dot = glm::dot(f, d);
  const auto* body = tank.getComponent<Rigidbody>();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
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
  key("w", speed < limit);
  key("s", speed > limit + 3.0f);
}

}  // namespace tw::app::autoplay

/*
 * Drives an object along the corners returned by the navigation mesh's path search.
 * setDestination() fills corners_, and onFrame() uses them up from the front: it checks arrival,
 * picks a speed, walks, then turns. An empty corners_ means there is no path. Only
 * setDestination() plans, so a path is not renewed when the mesh changes.
 */
#include "runtime/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/nav/nav_mesh_system.h"

namespace tw {
namespace {
constexpr float kArrived = 0.05f;  // metres
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }
}  // namespace

bool NavAgent::setDestination(Vec3 target) {
  NavMeshSystem* nav = world().system<NavMeshSystem>();
  if (!nav || !nav->ready()) {
    world().log().warning("NavAgent on " + object().path() + ": no navigation mesh");
    return false;
  }
  // One NaN or infinite coordinate makes the whole sum non-finite, so a single test covers all
  // three.
  if (!std::isfinite(target.x + target.y + target.z)) {
    world().log().error("NavAgent on " + object().path() + ": setDestination needs a finite point");
    return false;
  }
  std::vector<Vec3>& path = plan_;
  nav->findPath(transform().position(), target, path);
  if (path.empty()) {
    corners_.clear();
    return false;
  }
  // The path's end, not `target`, which may lie off the mesh or be unreachable.
  destination_ = path.back();
  corners_.assign(path.begin() + 1, path.end());  // the first corner is where we stand
  // A one-corner path is empty after the drop; the destination goes back in so that onFrame()
  // handles arrival.
  if (corners_.empty()) corners_.push_back(destination_);
  return true;
}

void NavAgent::resetPath() {
  corners_.clear();
  currentSpeed_ = 0;
}

float NavAgent::remainingDistance() const {
  if (corners_.empty()) return 0.0f;
  float d = flatDistance(transform().position(), corners_.front());
  for (std::size_t i = 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavAgent::onFrame() {
  const float dt = time().delta();
  if (corners_.empty() || dt <= 0) return;
  NavMeshSystem* nav = world().system<NavMeshSystem>();
  if (!nav || !nav->ready()) return;
  Transform& t = transform();
  const float remaining = remainingDistance();
  if (remaining <= std::max(stoppingDistance, kArrived)) {
    resetPath();
    return;
  }
  // Speed up to `speed`, and slow down in time to stop at the destination.
  const float brakeLimit = std::sqrt(2.0f * acceleration * std::max(remaining - stoppingDistance, 0.0f));
  // Braking from sqrt(2 * a * s) stops within s: at 8 m/s2 with 0.25 m left the limit is 2 m/s.
  const float wanted = std::min(speed, brakeLimit);
  currentSpeed_ = math::moveTowards(currentSpeed_, wanted, acceleration * dt);

  float step = currentSpeed_ * dt;
  Vec3 p = t.position();
  Vec3 heading(0.0f);
  while (step > 0 && !corners_.empty()) {
    const Vec3 corner = corners_.front();
    const float d = flatDistance(p, corner);
    if (d > 1e-5f) heading = Vec3(corner.x - p.x, 0, corner.z - p.z) / d;
    // Leftover distance carries past a corner: with a step of 0.5 and the corner 0.2 away, 0.3
    // goes to the next leg.
    if (d <= step) {
      step -= d;
      p = corner;
      corners_.erase(corners_.begin());
      if (corners_.empty()) break;
      continue;
    }
    const Vec3 target = p + heading * step;
    // `target` keeps the old height; the surface query corrects it, and without a polygon nearby
    // the straight move stands.
    p = nav->moveAlongSurface(p, target).value_or(target);
    step = 0;
  }
  t.setPosition(p);
  // The heading is either zero or of unit length; zero means no direction, so the rotation stays.
  if (glm::length(heading) > 0.5f) {
    const Quat want = math::lookRotation(heading);
    const float angle = math::angleBetween(t.forward(), heading);
    const float turn = angularSpeed * dt;
    t.setRotation(angle <= turn ? want : math::slerp(t.rotation(), want, turn / angle));
  }
  if (corners_.empty()) currentSpeed_ = 0;
}

void registerNavAgentType(TypeRegistry& types) {
  types.add<NavAgent>("NavAgent")
      .field("speed", &NavAgent::speed).range(0, 1000).unit("m/s")
      .field("angularSpeed", &NavAgent::angularSpeed).range(0, 1e5).unit("degrees/s")
      .field("acceleration", &NavAgent::acceleration).range(0, 1e4).unit("m/s2")
      .field("stoppingDistance", &NavAgent::stoppingDistance).range(0, 1e4).unit("m");
}

}  // namespace tw

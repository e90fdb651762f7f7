#include "app/autoplay/road_driver.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/state/vocabulary.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/collider.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/physics/rigidbody.h"

namespace tw::app::autoplay {
namespace {

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

Vec2 unit(Vec2 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec2(0.0f, 1.0f);
}

// Signed angle from heading `f` to direction `d`, > 0 when `d` lies to the right.
float angleTo(Vec2 f, Vec2 d) { return std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d)); }

// Metres of road a turn on the spot is worth: the stop, the three moves and the speeding up.
constexpr float kTurnAround = 100.0f;
constexpr float kRingAfterCorner = 5.0f;  // m/s into a corner with a ring just after it

}  // namespace

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float TankHandling::speedFor(float degrees) const {
  // Straight on needs no braking; a right angle takes the measured corner speed; sharper
  // corners (a turn back) are taken at walking pace.
  if (degrees < 12.0f) return RoadDriver::kCruise;
  if (degrees < 50.0f) return cornerSpeed * 1.8f;
  if (degrees < 110.0f) return cornerSpeed;
  return 4.0f;
}

float TankHandling::approachSpeed(float metres, float then) const {
  return std::sqrt(then * then + 2.0f * brake * std::max(0.0f, metres));
}

const StreetGrid& RoadDriver::grid() {
  if (!grid_ || grid_->empty()) grid_ = StreetGrid::fromWorld(w_);
  return *grid_;
}

void RoadDriver::key(const char* name, bool down) {
  const std::string_view k(name);
  if (k == "w") gas_ = down;
  if (k == "s") brake_ = down;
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
      nearest = Obstacle{lateral, ahead};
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

std::optional<float> RoadDriver::vehicleInFront(Vec3 pos, Vec2 f) const {
  const Object* traffic = w_.findPath("/AIVehicles");
  if (!traffic) return std::nullopt;
  std::optional<float> nearest;
  for (const auto& v : traffic->children()) {
    if (!v->activeInHierarchy()) continue;
    const Vec3 at = v->transform().position();
    const Vec2 rel(at.x - pos.x, at.z - pos.z);
    const float d = glm::length(rel);
    if (d > 0.5f && d < 40.0f && glm::dot(rel, f) > 0.8f * d && (!nearest || d < *nearest)) nearest = d;
  }
  return nearest;
}

void RoadDriver::release() {
  for (const char* k : {"w", "a", "s", "d", "r", "f"}) key(k, false);
}

void RoadDriver::fight(Object& tank) {
  const Vec3 pos = tank.transform().position();
  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const std::optional<float> enemy = vehicleInFront(pos, unit(Vec2(fwd.x, fwd.z)));
  // A salvo homes on the vehicle and sends it back to its start; the key is let go every other
  // frame so each press is a new salvo, which the game fires as soon as the cool-down allows.
  // Between salvoes the gun, at the range its bullets hit from, wears the vehicle down.
  const bool shoot = enemy.has_value() && !missileKey_;
  key("r", shoot);
  missileKey_ = shoot;
  key("f", enemy && *enemy < 25.0f);
}

bool RoadDriver::unpin(Object& tank, bool otherWay) {
  const Object* traffic = w_.findPath("/AIVehicles");
  if (!traffic) return false;
  const Vec2 pos = ground(tank.transform().position());
  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = unit(Vec2(fwd.x, fwd.z));
  std::optional<Vec2> nearest;
  for (const auto& v : traffic->children()) {
    if (!v->activeInHierarchy()) continue;
    const Vec2 at = ground(v->transform().position());
    if (glm::distance(at, pos) < 9.0f && (!nearest || glm::distance(at, pos) < glm::distance(*nearest, pos))) nearest = at;
  }
  if (!nearest) return false;
  const Vec2 rel = *nearest - pos;
  // Away from the vehicle, unless that way already failed: a wall or a kerb on that side
  // holds the tank as well, and only the way past the vehicle is left.
  if ((glm::dot(rel, f) > 0.0f) != otherWay) {
    reversing_ = 80;
  } else {
    pullingAway_ = 70;
    pullRight_ = angleTo(f, rel) < 0.0f;  // away from the side it is on
  }
  return true;
}

bool RoadDriver::threePointTurn(float error, float speed, bool forward) {
  const double now = w_.time().gameTime;
  constexpr float kDone = 1.2f;    // radians off the aim at which the normal steering takes over
  constexpr float kBehind = 2.0f;  // this far off, a turn at speed would not fit the road
  if (turnPhase_ == 0) {
    if (std::abs(error) < kBehind) return false;
    turnPhase_ = 1, turnSince_ = now, turnRight_ = error > 0.0f;
  }
  if (std::abs(error) < kDone) {
    turnPhase_ = 0;
    return false;
  }
  const double in = now - turnSince_;
  // A phase ends on its clock, or once the tank has stopped against a kerb or a wall; a phase
  // starts by braking off the way the tank was rolling.
  const bool rollingWrong = speed > 1.0f && (turnPhase_ == 1) != forward;
  const bool blocked = in > 0.6 && speed < 0.3f;
  if (in > 2.2 || blocked) turnPhase_ = turnPhase_ == 1 ? 2 : 1, turnSince_ = now;
  const bool ahead = turnPhase_ == 1;
  const bool lockRight = ahead == turnRight_;  // backing on the other lock swings the nose on round
  key("w", !rollingWrong && ahead && speed < 4.0f);
  key("s", rollingWrong || (ahead && speed > 5.0f) || (!ahead && speed < 3.0f));
  key("d", lockRight);
  key("a", !lockRight);
  return true;
}

namespace {

void collectPonds(const Object& o, std::vector<Vec2>& centres, std::vector<Vec2>& halves) {
  if (o.name() == game::names::kWater)
    if (const auto* box = o.getComponent<BoxCollider>()) {
      const Vec3 at = o.transform().position() + box->center;
      centres.emplace_back(at.x, at.z);
      halves.emplace_back(box->size.x / 2.0f, box->size.z / 2.0f);
    }
  for (const auto& c : o.children()) collectPonds(*c, centres, halves);
}

}  // namespace

bool RoadDriver::nearWater(Vec2 p, float margin) {
  if (!ponds_) {
    ponds_.emplace();
    std::vector<Vec2> centres, halves;
    if (const Object* city = w_.findPath("/City")) collectPonds(*city, centres, halves);
    for (std::size_t i = 0; i < centres.size(); ++i) ponds_->push_back({centres[i], halves[i]});
  }
  for (const Pond& pond : *ponds_) {
    const Vec2 d = glm::abs(p - pond.centre) - pond.half;
    if (std::max(d.x, d.y) < margin) return true;
  }
  return false;
}

void RoadDriver::keepOffWater(Object& tank) {
  const Vec2 pos = ground(tank.transform().position());
  const Vec3 fwd3 = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = unit(Vec2(fwd3.x, fwd3.z));
  const auto* body = tank.getComponent<Rigidbody>();
  const Vec2 v = body ? Vec2(body->velocity().x, body->velocity().z) : Vec2(0.0f);
  const float speed = glm::length(v);
  // The hull reaches a few metres from its centre; the stop takes v^2 / 2a more.
  constexpr float kHull = 3.5f;
  auto wet = [&](Vec2 dir, float metres) {
    for (float t = 0.0f; t <= metres; t += 1.0f)
      if (nearWater(pos + dir * t, kHull)) return true;
    return false;
  };
  const float stop = speed * speed / (2.0f * handling_.brake) + 2.0f;
  if (speed > 0.5f && wet(v / speed, stop)) {
    // Rolling toward the water: the key against the roll, the other one up.
    const bool rollingForward = glm::dot(v, f) > 0.0f;
    key("w", !rollingForward);
    key("s", rollingForward);
    return;
  }
  // From a stop, neither key may start a roll into it.
  if (gas_ && wet(f, 3.0f)) key("w", false);
  if (brake_ && wet(-f, 3.0f)) key("s", false);
}

void RoadDriver::drive(Object& tank, Vec3 target, float cruise, float arrive, bool mustFace) {
  steer(tank, target, cruise, arrive, mustFace);
  keepOffWater(tank);
}

void RoadDriver::steer(Object& tank, Vec3 target, float cruise, float arrive, bool mustFace) {
  const Vec3 pos3 = tank.transform().position();
  const Vec2 pos = ground(pos3);
  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = unit(Vec2(fwd.x, fwd.z));
  const auto* body = tank.getComponent<Rigidbody>();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  const StreetGrid& g = grid();
  if (flat(target, wayTarget_) > 0.5f || ++wayAge_ > 20) {
    wayTarget_ = target;
    wayAge_ = 0;
    if (!g.empty()) {
      // The way follows the direction the tank moves in, which is its heading unless it is
      // rolling backwards.
      way_ = g.route(pos, f, ground(target), kTurnAround);
    } else if (auto* nav = w_.system<NavMeshSystem>()) {
      // No street plan (a test scene): the navigation mesh's path.
      auto from = nav->nearestPoint(pos3, 20.0f), to = nav->nearestPoint(target, 30.0f);
      way_.clear();
      if (from && to)
        for (Vec3 c : nav->findPath(*from, *to)) way_.push_back(ground(c));
      way_.push_back(ground(target));
    } else {
      way_ = {ground(target)};
    }
    // A ring is driven through, not up to: the way runs on past it along its last leg, so the
    // tank never circles a point it cannot turn tightly enough to hit.
    // Its direction is that of the last leg of some length: a ring a little off the centre line
    // must not turn the run-on sideways.
    Vec2 before = pos;
    for (std::size_t i = way_.size() - 1; i-- > 0;)
      if (glm::distance(way_[i], way_.back()) > 3.0f) {
        before = way_[i];
        break;
      }
    if (glm::distance(before, way_.back()) > 0.5f) way_.push_back(way_.back() + unit(way_.back() - before) * 20.0f);
  }
  // Pure pursuit: the point `look` metres along the way; the faster, the further ahead, which
  // rounds a corner inside the junction instead of overshooting it.
  const float look = std::clamp(5.0f + 0.5f * speed, 6.0f, 16.0f);
  Vec2 aim = way_.empty() ? ground(target) : way_.back();
  {
    float left = look;
    Vec2 at = pos;
    for (Vec2 p : way_) {
      const float seg = glm::distance(at, p);
      if (seg >= left) {
        aim = at + (p - at) * (left / seg);
        break;
      }
      left -= seg;
      at = p;
    }
  }
  // The speed limit: the way's corners ahead, each braked for in time, then the arrival. A
  // corner with the target just after it is taken slower, so the tank comes out of it on the
  // centre line the ring hangs on instead of wide of it.
  float limit = cruise;
  if (!way_.empty()) {
    std::vector<float> arc(way_.size());
    Vec2 at = pos;
    float along = 0.0f;
    for (std::size_t i = 0; i < way_.size(); ++i) {
      along += glm::distance(at, way_[i]);
      arc[i] = along;
      at = way_[i];
    }
    const std::size_t targetAt = way_.size() >= 2 ? way_.size() - 2 : 0;
    Vec2 dir = f;
    at = pos;
    for (std::size_t i = 0; i + 1 < way_.size() && arc[i] < 150.0f; ++i) {
      const Vec2 p = way_[i];
      const float seg = glm::distance(at, p);
      const Vec2 in = seg > 2.0f ? unit(p - at) : dir;
      if (glm::distance(way_[i + 1], p) > 1.0f) {
        const Vec2 out = unit(way_[i + 1] - p);
        const float turn = glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)));
        float then = handling_.speedFor(turn);
        if (turn > 12.0f && arc[targetAt] - arc[i] < 25.0f) then = std::min(then, kRingAfterCorner);
        // A corner the tank is already in is steered through, not braked for again.
        if (arc[i] > 3.0f) limit = std::min(limit, handling_.approachSpeed(arc[i] - 3.0f, then));
      }
      if (seg > 2.0f) dir = in;
      at = p;
    }
    limit = std::min(limit, handling_.approachSpeed(arc[targetAt], arrive));
  }

  const Vec2 d = unit(aim - pos);
  const float yawRate = body ? body->angularVelocity().y : 0.0f;  // > 0: turning right
  float error = angleTo(f, d);
  // Traffic in the way: pass it on the side it leaves free, and not at full speed.
  const std::optional<Obstacle> blocked = trafficAhead(pos3, f, speed);
  fight(tank);
  // Nose to nose with a vehicle or a wreck: back off a little first, or the dodge cannot turn.
  if (blocked && blocked->ahead < 4.5f && speed < 1.0f && reversing_ == 0) {
    if (++noseToNose_ > 30) reversing_ = 40, noseToNose_ = 0;
  } else {
    noseToNose_ = 0;
  }
  if (blocked && reversing_ == 0 && pullingAway_ == 0) {
    const Vec2 right(f.y, -f.x);
    const float side = blocked->lateral > 0 ? -4.0f : 4.0f;
    const Vec2 dodge = pos + f * 12.0f + right * side;
    error = angleTo(f, unit(dodge - pos));
    limit = std::min(limit, std::max(6.0f, blocked->ahead * 0.5f));
  }
  if (pullingAway_ > 0) {
    --pullingAway_;
    key("s", false);
    key("w", true);
    key("d", pullRight_);
    key("a", !pullRight_);
    return;
  }
  if (reversing_ > 0) {
    --reversing_;
    key("w", false);
    key("s", true);
    key("a", error > 0);
    key("d", error < 0);
    return;
  }
  // A target just behind, on the tank's own line (a ring it ran past, or one behind a reset
  // point): reversed through, which is quicker than turning round twice.
  {
    const Vec2 rel = ground(target) - pos;
    const float ahead = glm::dot(rel, f), lateral = f.y * rel.x - f.x * rel.y;  // > 0: right
    if (!mustFace && ahead < -1.0f && ahead > -30.0f && std::abs(lateral) < 3.0f && pullingAway_ == 0) {
      const bool rollingOn = body && glm::dot(body->velocity(), fwd) > 0.5f;
      key("w", false);
      key("s", rollingOn || speed < 5.0f);
      key("d", !rollingOn && lateral > 0.4f);
      key("a", !rollingOn && lateral < -0.4f);
      return;
    }
  }
  const bool forward = !body || glm::dot(body->velocity(), fwd) >= 0.0f;
  if (mustFace && !blocked && threePointTurn(error, speed, forward)) return;
  if (!mustFace) turnPhase_ = 0;
  // The keys steer at full lock, so the turn is damped by the turn already under way: without
  // it the tank weaves and misses a ring of two metres.
  const float steer = error - 0.3f * yawRate;
  key("d", steer > 0.04f);
  key("a", steer < -0.04f);
  // Far off the heading (a turn back, over the kerbs if need be) the tank turns tighter when
  // slower.
  if (std::abs(error) > 0.6f) limit = std::min(limit, 7.0f);
  key("w", speed < limit);
  key("s", speed > limit + 0.5f);
}

}  // namespace tw::app::autoplay

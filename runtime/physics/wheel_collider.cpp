#include "runtime/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/physics/internal/simulation.h"
#include "runtime/physics/physics_world.h"

namespace tw {
using namespace physics_detail;

namespace {

// Below this contact speed the tyre holds like static friction (up to its peak), so a parked
// car neither creeps nor jitters; above it the slip curves alone decide.
constexpr float kStaticSpeed = 2.0f;
// Wheel spin beyond ground speed, at most (m/s at the tread), while the tyre spins or locks.
constexpr float kMaxSpinSlip = 30.0f;

float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

Vec3 velocityAt(const btRigidBody& b, Vec3 p) {
  return fromBt(b.getVelocityInLocalPoint(toBt(p) - b.getCenterOfMassPosition()));
}

// Mass the contact sees when pushed along `dir` at `p`, shared among the wheels on the ground.
float effectiveMass(const btRigidBody& b, Vec3 p, Vec3 dir, int wheels) {
  const float denom = b.computeImpulseDenominator(toBt(p), toBt(dir));
  return denom > 0 ? 1.0f / denom / static_cast<float>(wheels) : 0.0f;
}

std::string checkCurve(const WheelFrictionCurve& c, const char* name) {
  // Only a failure builds a message: a valid wheel's check allocates nothing.
  const std::string_view n = name;
  if (!(c.extremumSlip > 0)) return "field '" + std::string(n) + ".extremumSlip' must be > 0";
  if (!(c.asymptoteSlip > c.extremumSlip)) return "field '" + std::string(n) + ".asymptoteSlip' must exceed extremumSlip";
  if (!(c.extremumValue >= 0) || !(c.asymptoteValue >= 0)) return "fields '" + std::string(n) + ".*Value' must be >= 0";
  if (!(c.stiffness >= 0) || !std::isfinite(c.stiffness)) return "field '" + std::string(n) + ".stiffness' must be >= 0";
  return {};
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  slip = std::fabs(slip);
  float v;
  if (slip <= extremumSlip)
    v = extremumValue * slip / extremumSlip;
  else if (slip < asymptoteSlip)
    v = extremumValue + (asymptoteValue - extremumValue) *
                            smoothstep((slip - extremumSlip) / (asymptoteSlip - extremumSlip));
  else
    v = asymptoteValue;
  return v * stiffness;
}

std::string WheelCollider::validate() const {
  auto bad = [](float v) { return !std::isfinite(v); };
  if (!(mass > 0) || bad(mass)) return "field 'mass' must be > 0";
  if (!(radius > 0) || bad(radius)) return "field 'radius' must be > 0";
  if (!(suspensionDistance >= 0) || bad(suspensionDistance)) return "field 'suspensionDistance' must be >= 0";
  if (!(spring >= 0) || bad(spring)) return "field 'spring' must be >= 0";
  if (!(damper >= 0) || bad(damper)) return "field 'damper' must be >= 0";
  if (!(targetPosition >= 0 && targetPosition <= 1)) return "field 'targetPosition' must be in [0, 1]";
  if (!(brakeTorque >= 0) || bad(brakeTorque)) return "field 'brakeTorque' must be >= 0";
  if (bad(motorTorque)) return "field 'motorTorque' must be a finite number";
  if (bad(steerAngle)) return "field 'steerAngle' must be a finite number";
  if (bad(center.x + center.y + center.z)) return "field 'center' must be finite";
  if (std::string e = checkCurve(forwardFriction, "forwardFriction"); !e.empty()) return e;
  return checkCurve(sidewaysFriction, "sidewaysFriction");
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  hit.collider = hitCollider_.get();
  return hit.collider != nullptr;
}

float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * math::kPi); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const math::Frame f = transform().worldFrame();
  const Vec3 up = f.rotation * math::kUp;
  const float travel = grounded_ ? std::min(compression_, suspensionDistance) : 0.0f;
  position = f.pointToWorld(center) - up * (suspensionDistance - travel);
  rotation = math::angleAxis(steerAngle, up) * f.rotation * math::angleAxis(spinAngle_, math::kRight);
}

void WheelCollider::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(*this)) physics->add(*this);
}

void WheelCollider::onDisable() {
  if (registeredWith_) registeredWith_->remove(*this);
  grounded_ = false;
}

void WheelCollider::simulate(WheelStep& s) {
  if (std::string error = validate(); !error.empty()) {
    if (!reportedInvalid_) world().log().error("physics: WheelCollider on " + object().path() + ": " + error);
    reportedInvalid_ = true;
    grounded_ = false;
    return;
  }
  reportedInvalid_ = false;
  btRigidBody& body = *s.body.body;
  const float dt = s.dt;
  const float inertia = 0.5f * mass * radius * radius;

  // Wake a sleeping body when the driver does something.
  if (motorTorque != 0 || brakeTorque != lastBrake_ || steerAngle != lastSteer_) body.activate(true);
  lastBrake_ = brakeTorque;
  lastSteer_ = steerAngle;

  const math::Frame f = transform().worldFrame();
  const Vec3 up = f.rotation * math::kUp;
  const Vec3 steered = math::angleAxis(steerAngle, up) * (f.rotation * math::kForward);
  const Vec3 top = f.pointToWorld(center);
  const float reach = suspensionDistance + radius;
  RayQuery query;
  query.layerMask = s.layerMask;
  query.ignore = &body;
  std::vector<RayHitRecord> own;
  std::vector<RayHitRecord>& hits = s.rayHits ? *s.rayHits : own;
  castRay(s.dynamics, top, top - up * reach, query, hits);

  if (hits.empty() || !hits.front().collider) {
    // In the air the wheel only spins: the motor drives it, the brake stops it.
    grounded_ = false;
    compression_ = 0;
    spin_ += motorTorque / inertia * dt;
    const float brakeDelta = brakeTorque / inertia * dt;
    spin_ = std::fabs(spin_) <= brakeDelta ? 0.0f : spin_ - std::copysign(brakeDelta, spin_);
    spinAngle_ = math::wrap360(spinAngle_ + spin_ * dt * math::kRadToDeg);
    return;
  }
  const RayHitRecord& h = hits.front();
  const int wheels = s.groundedWheels;

  // Suspension: spring about its rest point, damper on the closing speed; the ground only pushes.
  compression_ = std::max(0.0f, reach - h.fraction * reach);
  const float travel = std::min(compression_, suspensionDistance);
  btRigidBody* ground = h.body && h.body->body ? h.body->body.get() : nullptr;
  Vec3 v = velocityAt(body, h.point);
  if (ground) v -= velocityAt(*ground, h.point);
  // The mass a force stopping the wheel against its ground moves. Over a body that moves (a car
  // or a bike under the wheel) the stop acts on both: sized by this body's mass alone it flings a
  // light one away, and the next step flings it back harder.
  const bool groundMoves = ground && !h.body->builtKinematic;
  const auto contactMass = [&](Vec3 dir) {
    const float m = effectiveMass(body, h.point, dir, wheels);
    const float g = groundMoves ? effectiveMass(*ground, h.point, dir, 1) : 0.0f;
    return g > 0 ? m * g / (m + g) : m;
  };
  // How fast the mount moves away from the ground along the suspension: measured along the
  // ground normal, so a pitched body at speed does not read its forward motion as travel.
  const float vUp = glm::dot(v, h.normal) / std::max(glm::dot(up, h.normal), 0.2f);
  float load = std::max(0.0f, spring * (travel - targetPosition * suspensionDistance) - damper * vUp);
  if (compression_ > suspensionDistance) {
    // Past the end of travel (a curb, a hard landing): a bump stop that removes the closing speed
    // this step and takes out a fifth of the overlap per step.
    const float m = contactMass(up);
    const float over = compression_ - suspensionDistance;
    load = std::max(load, m * (std::max(-vUp, 0.0f) / dt + 0.2f * over / (dt * dt)));
  }

  // Tyre directions on the ground.
  const Vec3 n = h.normal;
  Vec3 fwd = steered - n * glm::dot(steered, n);
  if (glm::length(fwd) < 1e-4f) fwd = glm::cross(f.rotation * math::kRight, n);
  fwd = glm::normalize(fwd);
  const Vec3 side = glm::normalize(glm::cross(n, fwd));
  const float vf = glm::dot(v, fwd), vs = glm::dot(v, side);
  const float staticShare = math::clamp01(1.0f - glm::length(Vec2(vf, vs)) / kStaticSpeed);

  // Sideways: the slip curve, or static grip at low speed; never more than stops the slide this step.
  const float slipAngle = std::atan2(vs, std::max(std::fabs(vf), 0.1f));
  const float gripSide = std::max(sidewaysFriction.evaluate(slipAngle), staticShare * sidewaysFriction.peak()) * load;
  // Gravity acts on the whole body, so its share is held with the body's mass; the slip speed
  // is removed through the contact's effective mass (a little less, so it never overshoots).
  const float massShare = body.getInvMass() > 0 ? 1.0f / body.getInvMass() / static_cast<float>(wheels) : 0.0f;
  const float stopSide = -vs * contactMass(side) / dt - glm::dot(s.gravity, side) * massShare;
  float fy = std::clamp(stopSide, -gripSide, gripSide);

  // Forward: motor push, and brakes up to what holds the wheel still against the ground.
  const float drive = motorTorque / radius;
  const float brake = brakeTorque / radius;
  const float stopFwd = -vf * contactMass(fwd) / dt - glm::dot(s.gravity, fwd) * massShare;
  float fx = drive + std::clamp(stopFwd - drive, -brake, brake);
  const float peakFwd = forwardFriction.peak() * load;
  float forwardSlip;
  if (std::fabs(fx) <= peakFwd) {
    spin_ = vf / radius;  // rolling with the ground
    forwardSlip = peakFwd > 0 ? forwardFriction.extremumSlip * fx / peakFwd : 0.0f;
  } else {
    // Beyond grip: the wheel spins up under the motor or locks under the brake.
    const bool spinning = std::fabs(drive) > brake && drive * fx > 0;
    if (spinning) {
      const float excess = (std::fabs(fx) - peakFwd) * radius;
      spin_ = std::max(std::fabs(spin_), std::fabs(vf) / radius) * std::copysign(1.0f, fx) +
              std::copysign(excess / inertia * dt, fx);
      spin_ = std::clamp(spin_, (vf - kMaxSpinSlip) / radius, (vf + kMaxSpinSlip) / radius);
    } else {
      spin_ = 0;
    }
    forwardSlip = (spin_ * radius - vf) / std::max(std::fabs(vf), 1.0f);
    fx = std::copysign(forwardFriction.evaluate(std::max(std::fabs(forwardSlip), forwardFriction.extremumSlip)) * load,
                       fx);
  }
  // Both directions share one grip budget.
  const float budget = std::max(peakFwd, gripSide);
  const float total = std::sqrt(fx * fx + fy * fy);
  if (total > budget && total > 0) {
    fx *= budget / total;
    fy *= budget / total;
  }

  const Vec3 force = up * load + fwd * fx + side * fy;
  body.applyForce(toBt(force), toBt(h.point) - body.getCenterOfMassPosition());
  if (groundMoves) {
    ground->applyForce(toBt(-force), toBt(h.point) - ground->getCenterOfMassPosition());
    ground->activate(true);
  }

  grounded_ = true;
  hit_.point = h.point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.collider = h.collider->collider;
  hitCollider_ = h.collider->collider;
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = slipAngle;
  hit_.force = load;
  spinAngle_ = math::wrap360(spinAngle_ + spin_ * dt * math::kRadToDeg);
}

namespace {

// Friction curves are written as "<curve>.<member>" fields: slips are ratios, values force per
// load.
void curveFields(TypeBuilder<WheelCollider>& t, const std::string& name, WheelFrictionCurve WheelCollider::*curve) {
  const std::pair<const char*, float WheelFrictionCurve::*> members[] = {
      {"extremumSlip", &WheelFrictionCurve::extremumSlip},   {"extremumValue", &WheelFrictionCurve::extremumValue},
      {"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip}, {"asymptoteValue", &WheelFrictionCurve::asymptoteValue},
      {"stiffness", &WheelFrictionCurve::stiffness},
  };
  for (const auto& entry : members) {
    float WheelFrictionCurve::*ptr = entry.second;  // a plain variable: clang cannot capture a binding
    t.property<float>(
         name + "." + entry.first, [curve, ptr](const WheelCollider& w) { return (w.*curve).*ptr; },
         [curve, ptr](WheelCollider& w, float v) { (w.*curve).*ptr = v; })
        .range(0, 100);
  }
}

}  // namespace

void registerWheelColliderType(TypeRegistry& types) {
  auto wheel = types.add<WheelCollider>("WheelCollider");
  wheel.field("mass", &WheelCollider::mass).positive(1e-3, 1e5).unit("kg")
      .field("radius", &WheelCollider::radius).positive(1e-3, 100).unit("m")
      .field("suspensionDistance", &WheelCollider::suspensionDistance).range(0, 100).unit("m")
      .field("center", &WheelCollider::center).range(-1e3, 1e3).unit("m")
      .field("spring", &WheelCollider::spring).range(0, 1e9).unit("N/m")
      .field("damper", &WheelCollider::damper).range(0, 1e8).unit("N s/m")
      .field("targetPosition", &WheelCollider::targetPosition).range(0, 1)
      .field("motorTorque", &WheelCollider::motorTorque).range(-1e7, 1e7).unit("N m")
      .field("brakeTorque", &WheelCollider::brakeTorque).range(0, 1e7).unit("N m")
      .field("steerAngle", &WheelCollider::steerAngle).range(-90, 90).unit("degrees");
  curveFields(wheel, "forwardFriction", &WheelCollider::forwardFriction);
  curveFields(wheel, "sidewaysFriction", &WheelCollider::sidewaysFriction);
}

}  // namespace tw

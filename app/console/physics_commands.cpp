// Console commands for bodies: velocity, and a teleport that leaves the body at rest.
#include "app/console/console.h"
#include "app/console/object_path.h"
#include "runtime/physics/rigidbody.h"

namespace tw::console {
namespace {

constexpr double kMaxSpeed = 1.0e4;  // m/s: far above anything that drives or flies

}  // namespace

void addPhysicsCommands(Console& console) {
  console.add("velocity", "velocity P [x y z]", [](Context& ctx, const Args& a) {
    if (a.size() != 1 && a.size() != 4) return Result::fail("usage: velocity P [x y z]");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    auto* body = (*p)->getComponent<Rigidbody>();
    if (!body) return Result::fail((*p)->path() + " has no Rigidbody");
    if (a.size() == 1) {
      const Vec3 v = body->velocity();
      return Result::query(Json::array({v.x, v.y, v.z}));
    }
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
      const Json n = parseValue(a[static_cast<std::size_t>(i) + 1]);
      if (!n.is_number()) return Result::fail("'" + a[static_cast<std::size_t>(i) + 1] + "' is not a number");
      if (std::string err = checkLimits(n, -kMaxSpeed, kMaxSpeed); !err.empty())
        return Result::fail("velocity " + err);
      v[i] = n.get<float>();
    }
    body->setVelocity(v);
    return Result::action();
  });
  // The core teleport places the object; a body is also brought to rest, as a reset would.
  console.wrap("teleport", [](Context& ctx, const Args& a, const Command& inner) {
    Result r = inner(ctx, a);
    if (!r.ok || a.size() < 1) return r;
    if (const PathResult found = resolvePath(ctx.world, a[0]))
      if (auto* body = (*found)->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
      }
    return r;
  });
}

}  // namespace tw::console

// Turns collider descriptions into Bullet shapes with the object's scale baked in.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "runtime/physics/internal/simulation.h"

namespace tw::physics_detail {
namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

ShapeResult unusable(std::string why) { return ShapeResult::failed("build shape", std::move(why)); }

}  // namespace

// Primitives use the magnitude of the scale; mesh corners use it signed, so a negative axis
// mirrors them. Only a static mesh writes meshOut.
ShapeResult buildShape(const ShapeDesc& desc, Vec3 scale, bool onBody, std::unique_ptr<btTriangleMesh>& meshOut) {
  const Vec3 s = glm::abs(scale);
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      const Vec3 half = glm::abs(desc.size) * s * 0.5f;
      if (half.x <= 0 || half.y <= 0 || half.z <= 0) return unusable("box has no volume at this scale");
      // With a smallest half extent of 0.02 the margin becomes 0.01; from 0.08 upwards it stays at
      // 0.04.
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin sits inside a box; keep it smaller than thin boxes.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      return ShapeResult(std::move(box));
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) gives 1.
      const float r = desc.radius * std::max({s.x, s.y, s.z});
      if (r <= 0) return unusable("sphere has no radius at this scale");
      return ShapeResult(std::make_unique<btSphereShape>(r));
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(desc.axis, 0, 2);
      const float along = s[axis];
      const float across = axis == 0 ? maxAbs(s.y, s.z) : axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
      const float r = desc.radius * across;
      // Bullet wants the length between the cap centres, not end to end: height 2 and radius 0.5
      // at scale 1 leave 1. A capsule shorter than its two caps gets 0 and acts as a sphere of
      // radius r.
      const float cylinder = std::max(desc.height * along - 2.0f * r, 0.0f);
      if (r <= 0) return unusable("capsule has no radius at this scale");
      if (axis == 0) return ShapeResult(std::make_unique<btCapsuleShapeX>(r, cylinder));
      if (axis == 2) return ShapeResult(std::make_unique<btCapsuleShapeZ>(r, cylinder));
      return ShapeResult(std::make_unique<btCapsuleShape>(r, cylinder));
    }
    case ShapeDesc::Kind::Mesh: {
      const std::vector<Vec3>* tris = desc.triangles;
      if (!tris || tris->size() < 3 || tris->size() % 3 != 0)
        return unusable("mesh needs three corners per triangle and at least one triangle");
      if (onBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update for each point, so the single
        // recalcLocalAabb after the loop is required.
        for (const Vec3& v : *tris) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        return ShapeResult(std::move(hull));
      }
      // The shape returned below keeps a raw pointer to this mesh. Assigning here also destroys
      // any mesh meshOut held before, so a shape built on that one must no longer be in use.
      meshOut = std::make_unique<btTriangleMesh>();
      for (std::size_t i = 0; i < tris->size(); i += 3)
        meshOut->addTriangle(toBt((*tris)[i] * scale), toBt((*tris)[i + 1] * scale), toBt((*tris)[i + 2] * scale),
                             false);
      return ShapeResult(std::make_unique<btBvhTriangleMeshShape>(meshOut.get(), true));
    }
  }
  return unusable("unknown shape");
}

}  // namespace tw::physics_detail

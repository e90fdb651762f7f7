// Procedural meshes: counts, bounds, winding, and the analytic bounds the culling relies on.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/asset_names.h"
#include "runtime/render/mesh_data.h"
#include "runtime/render/mesh_renderer.h"

namespace tw {
namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

struct ShapeCase {
  Shape shape;
  int segments;
  std::size_t vertices;
  std::size_t triangles;
};

class UnitShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(UnitShapes, CountsBoundsAndOutwardWinding) {
  const ShapeCase& c = GetParam();
  MeshPart part;
  part.shape = c.shape;
  part.segments = c.segments;
  MeshData m = buildUnitShape(geometryOf(part));
  EXPECT_EQ(m.vertices.size(), c.vertices);
  EXPECT_EQ(m.triangleCount(), c.triangles);

  Vec3 lo{-0.5f}, hi{0.5f};
  if (c.shape == Shape::Plane) lo.y = hi.y = 0;
  expectNear(m.bounds.min, lo, "min");
  expectNear(m.bounds.max, hi, "max");

  for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    ASSERT_LT(m.indices[t + 2], m.vertices.size());
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& d = m.vertices[m.indices[t + 2]];
    Vec3 geometric = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(geometric), 1e-7f) << "degenerate triangle " << t / 3;
    EXPECT_GT(glm::dot(geometric, a.normal), 0.0f) << "triangle " << t / 3 << " faces inward";
  }
}

// Round shapes: n segments; cylinder 4n+4 / 4n, sphere (n+1)(n/2+1) / 2n(n/2-1), ring 8n+8 / 8n.
INSTANTIATE_TEST_SUITE_P(Render, UnitShapes,
                         ::testing::Values(ShapeCase{Shape::Box, 16, 24, 12}, ShapeCase{Shape::Plane, 16, 4, 2},
                                           ShapeCase{Shape::Wedge, 16, 18, 8},
                                           ShapeCase{Shape::Cylinder, 12, 52, 48},
                                           ShapeCase{Shape::Sphere, 12, 13 * 7, 2 * 12 * 5},
                                           ShapeCase{Shape::Ring, 12, 104, 96}));

TEST(MeshBounds, PartBoundsMatchTheBuiltMesh) {
  // Sized, offset, and turned by a quarter about y, so x and z extents swap.
  for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Wedge, Shape::Ring, Shape::Plane}) {
    MeshPart p;
    p.shape = s;
    p.size = {2, 3, 6};
    p.position = {10, 1, -4};
    p.rotation = math::fromEuler({0, 90, 0});
    MeshData m = buildPart(p);
    Aabb b = p.bounds();
    expectNear(b.min, m.bounds.min, shapeName(s).data());
    expectNear(b.max, m.bounds.max, shapeName(s).data());
  }
  // Turned by 45 degrees the analytic box may be larger but never smaller than the mesh.
  MeshPart p;
  p.shape = Shape::Sphere;
  p.rotation = math::fromEuler({0, 45, 30});
  Aabb b = p.bounds();
  MeshData m = buildPart(p);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(b.min[i], m.bounds.min[i] + 1e-5f);
    EXPECT_GE(b.max[i], m.bounds.max[i] - 1e-5f);
  }
}

TEST(MeshBounds, CompositionCoversAllParts) {
  // A tank-like composition: hull, turret, and a barrel pointing forward.
  std::vector<MeshPart> parts(3);
  parts[0].size = {3, 1, 5};
  parts[1].shape = Shape::Cylinder;
  parts[1].size = {2, 0.8f, 2};
  parts[1].position = {0, 0.9f, 0};
  parts[2].shape = Shape::Cylinder;
  parts[2].size = {0.3f, 3, 0.3f};
  parts[2].position = {0, 0.9f, 2.5f};
  parts[2].rotation = math::fromEuler({90, 0, 0});  // y axis onto z
  MeshData m = buildComposition(parts);
  expectNear(m.bounds.min, {-1.5f, -0.5f, -2.5f}, "min");
  expectNear(m.bounds.max, {1.5f, 1.3f, 4.0f}, "max");
  EXPECT_EQ(m.triangleCount(), 12u + 4 * 16 + 4 * 16);

  // A renderer with the hull as its main shape and the rest as parts has the same bounds.
  MeshRenderer r;
  r.body = parts[0];
  r.parts = {parts[1], parts[2]};
  expectNear(r.localBounds().min, m.bounds.min, "renderer min");
  expectNear(r.localBounds().max, m.bounds.max, "renderer max");
  r.body.shape = Shape::None;  // parts only
  EXPECT_NEAR(r.localBounds().min.x, -1.0f, 1e-5f);
}

TEST(MeshBounds, ZeroSizeStaysFinite) {
  MeshPart p;
  p.shape = Shape::Cylinder;
  p.size = {1, 0, 1};  // a flat disc
  MeshData m = buildPart(p);
  for (const Vertex& v : m.vertices) {
    EXPECT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z));
  }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Texture names from scene files become paths under content/textures; only plain stems pass.
TEST(AssetNames, OnlyPlainStemsNameFiles) {
  for (const char* ok : {"facade", "road_lines", "tank-2", "v1.2"}) EXPECT_TRUE(isPlainAssetName(ok)) << ok;
  for (const char* bad : {"", "../secret", "a/b", "/etc/passwd", ".hidden", "a\\b", "x y", ".."})
    EXPECT_FALSE(isPlainAssetName(bad)) << bad;
  EXPECT_FALSE(isPlainAssetName(std::string(200, 'a')));
}

}  // namespace
}  // namespace tw

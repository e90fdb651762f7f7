// The unit shapes. Each face is emitted with its own vertices (flat normals on boxes and
// wedges, smooth around round sides) and every triangle is wound from its normal, so the
// winding is right by construction rather than by careful index order.
#include <cmath>

#include "runtime/render/mesh_data.h"

namespace tw {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

class Builder {
 public:
  explicit Builder(MeshData& m) : m_(m) {}

  uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv, Vec2 axes) {
    m_.vertices.push_back({p, n, uv, axes});
    m_.bounds.add(p);
    return static_cast<uint32_t>(m_.vertices.size() - 1);
  }
  // Winds a, b, c so that the geometric normal agrees with the vertices' normals.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m_.vertices;
    Vec3 geometric = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    Vec3 shading = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(geometric, shading) < 0.0f) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A flat quad from its centre, normal, and the half-vectors along u and v.
  void flatQuad(Vec3 centre, Vec3 n, Vec3 halfU, Vec3 halfV, Vec2 axes) {
    float lu = 2.0f * glm::length(halfU), lv = 2.0f * glm::length(halfV);
    uint32_t a = vertex(centre - halfU - halfV, n, {0, 0}, axes);
    uint32_t b = vertex(centre + halfU - halfV, n, {lu, 0}, axes);
    uint32_t c = vertex(centre + halfU + halfV, n, {lu, lv}, axes);
    uint32_t d = vertex(centre - halfU + halfV, n, {0, lv}, axes);
    quad(a, b, c, d);
  }

 private:
  MeshData& m_;
};

int axisOf(Vec3 v) {
  Vec3 a = glm::abs(v);
  return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

void box(Builder& b) {
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // v runs up the side faces and along z on the top and bottom; u is the viewer's right.
    Vec3 v = n.y != 0 ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Vec3 u = glm::cross(v, n);
    b.flatQuad(n * 0.5f, n, u * 0.5f, v * 0.5f, Vec2(axisOf(u), axisOf(v)));
  }
}

void plane(Builder& b) { b.flatQuad(Vec3(0), {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 2}); }

void wedge(Builder& b) {
  // Bottom, back (z = +0.5) and the slope are quads; the two sides are triangles.
  b.flatQuad({0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 2});
  b.flatQuad({0, 0, 0.5f}, {0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 1});
  b.flatQuad({0, 0, 0}, glm::normalize(Vec3(0, 1, -1)), {0.5f, 0, 0}, {0, 0.5f, 0.5f}, {0, 2});
  for (float x : {-0.5f, 0.5f}) {
    Vec3 n{x * 2, 0, 0};
    uint32_t p = b.vertex({x, -0.5f, -0.5f}, n, {0, 0}, {2, 1});
    uint32_t q = b.vertex({x, -0.5f, 0.5f}, n, {1, 0}, {2, 1});
    uint32_t r = b.vertex({x, 0.5f, 0.5f}, n, {1, 1}, {2, 1});
    b.triangle(p, q, r);
  }
}

// A band of quads around the y axis at radius r from y0 to y1, normals outward (sign +1) or
// inward (sign -1): (n + 1) * 2 vertices, 2n triangles.
void band(Builder& b, int n, float r, float y0, float y1, float sign) {
  uint32_t first = 0;
  for (int i = 0; i <= n; ++i) {
    float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
    Vec3 dir{std::cos(t), 0, std::sin(t)};
    float u = math::kPi * 2.0f * r * static_cast<float>(i) / static_cast<float>(n);
    uint32_t lo = b.vertex(dir * r + Vec3(0, y0, 0), dir * sign, {u, y0 + 0.5f}, {0, 1});
    b.vertex(dir * r + Vec3(0, y1, 0), dir * sign, {u, y1 + 0.5f}, {0, 1});
    if (i == 0) first = lo;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t a = first + 2 * i;
    b.quad(a, a + 2, a + 3, a + 1);
  }
}

// A flat annulus at height y between radii r0 < r1 (r0 = 0 gives a disc with a centre
// vertex): facing up (sign +1) or down (-1).
void annulus(Builder& b, int n, float r0, float r1, float y, float sign) {
  Vec3 normal{0, sign, 0};
  auto uvAt = [](Vec3 p) { return Vec2(p.x + 0.5f, p.z + 0.5f); };
  if (r0 <= 0.0f) {
    uint32_t centre = b.vertex({0, y, 0}, normal, {0.5f, 0.5f}, {0, 2});
    for (int i = 0; i < n; ++i) {
      float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
      Vec3 p{r1 * std::cos(t), y, r1 * std::sin(t)};
      b.vertex(p, normal, uvAt(p), {0, 2});
    }
    for (int i = 0; i < n; ++i) b.triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
    return;
  }
  uint32_t first = 0;
  for (int i = 0; i <= n; ++i) {
    float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
    Vec3 dir{std::cos(t), 0, std::sin(t)};
    uint32_t a = b.vertex(dir * r0 + Vec3(0, y, 0), normal, uvAt(dir * r0), {0, 2});
    b.vertex(dir * r1 + Vec3(0, y, 0), normal, uvAt(dir * r1), {0, 2});
    if (i == 0) first = a;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t a = first + 2 * i;
    b.quad(a, a + 1, a + 3, a + 2);
  }
}

void cylinder(Builder& b, int n) {
  band(b, n, 0.5f, -0.5f, 0.5f, 1.0f);
  annulus(b, n, 0.0f, 0.5f, 0.5f, 1.0f);
  annulus(b, n, 0.0f, 0.5f, -0.5f, -1.0f);
}

void ring(Builder& b, int n, float inner) {
  float r0 = 0.5f * inner;
  band(b, n, 0.5f, -0.5f, 0.5f, 1.0f);
  band(b, n, r0, -0.5f, 0.5f, -1.0f);
  annulus(b, n, r0, 0.5f, 0.5f, 1.0f);
  annulus(b, n, r0, 0.5f, -0.5f, -1.0f);
}

void sphere(Builder& b, int n) {
  int rings = std::max(2, n / 2);
  uint32_t first = 0;
  for (int j = 0; j <= rings; ++j) {
    float phi = math::kPi * static_cast<float>(j) / static_cast<float>(rings);
    for (int i = 0; i <= n; ++i) {
      float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
      Vec3 dir{std::sin(phi) * std::cos(t), std::cos(phi), std::sin(phi) * std::sin(t)};
      uint32_t v = b.vertex(dir * 0.5f, dir, {math::kPi * static_cast<float>(i) / static_cast<float>(n),
                                              0.5f * math::kPi * (1.0f - static_cast<float>(j) / static_cast<float>(rings))},
                            {0, 1});
      if (j == 0 && i == 0) first = v;
    }
  }
  auto at = [&](int j, int i) { return first + static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < n; ++i) {
      // The quads touching a pole collapse to one triangle each.
      if (j != 0) b.triangle(at(j, i), at(j, i + 1), at(j + 1, i + 1));
      if (j != rings - 1) b.triangle(at(j, i), at(j + 1, i + 1), at(j + 1, i));
    }
}

}  // namespace

MeshData buildUnitShape(const ShapeGeometry& g) {
  MeshData m;
  Builder b(m);
  switch (g.shape) {
    case Shape::None: break;
    case Shape::Box: box(b); break;
    case Shape::Plane: plane(b); break;
    case Shape::Wedge: wedge(b); break;
    case Shape::Cylinder: cylinder(b, g.segments); break;
    case Shape::Sphere: sphere(b, g.segments); break;
    case Shape::Ring: ring(b, g.segments, g.inner); break;
  }
  return m;
}

MeshData buildPart(const MeshPart& part) {
  MeshData m = buildUnitShape(geometryOf(part));
  Mat4 to = part.matrix();
  // Normals under a scale: the inverse transpose; a zero size flattens and keeps its normal.
  glm::mat3 normalTo = glm::mat3(to);
  if (std::abs(glm::determinant(normalTo)) > 1e-12f) normalTo = glm::transpose(glm::inverse(normalTo));
  m.bounds = {};
  for (Vertex& v : m.vertices) {
    v.position = Vec3(to * Vec4(v.position, 1.0f));
    Vec3 n = normalTo * v.normal;
    if (glm::length(n) > 0) v.normal = glm::normalize(n);
    m.bounds.add(v.position);
  }
  return m;
}

MeshData buildComposition(std::span<const MeshPart> parts) {
  MeshData out;
  for (const MeshPart& p : parts) {
    MeshData m = buildPart(p);
    auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), m.vertices.begin(), m.vertices.end());
    for (uint32_t i : m.indices) out.indices.push_back(base + i);
    out.bounds.add(m.bounds);
  }
  return out;
}

}  // namespace tw

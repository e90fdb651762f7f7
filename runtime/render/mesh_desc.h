#pragma once
// Procedural mesh descriptions: a list of primitive parts, each a unit shape placed, sized and
// coloured inside its object. Scene files write them as JSON; the renderer and the visibility
// test read the same description, so bounds never disagree with what is drawn.
#include <string>
#include <string_view>
#include <optional>

#include "runtime/core/reflection.h"
#include "runtime/render/bounds.h"
#include "runtime/render/material.h"

namespace tw {

// Every shape is a unit shape centred on the origin inside the cube -0.5..0.5, scaled by the
// part's size: box; cylinder and ring along y; sphere; wedge (a ramp rising towards +z, full
// height at z = +0.5); plane (flat at y = 0, facing up). `None` draws nothing (parts only).
enum class Shape { None, Box, Cylinder, Sphere, Wedge, Plane, Ring };

std::string_view shapeName(Shape s);
std::optional<Shape> shapeFromName(std::string_view name);

inline constexpr int kMinSegments = 3;
inline constexpr int kMaxSegments = 128;

struct MeshPart {
  Shape shape = Shape::Box;
  Vec3 size{1.0f};                 // metres along x, y, z (unit shape scale); >= 0
  int segments = 16;               // round shapes: divisions around the axis, 3..128
  float inner = 0.6f;              // ring: inner diameter as a fraction of the outer, 0..0.98
  Vec3 position{0.0f};             // local offset inside the object, metres
  Quat rotation = math::identity();
  Material material;

  // Unit shape -> object space.
  Mat4 matrix() const;
  // Bounds in object space (exact for unrotated parts, conservative when rotated).
  Aabb bounds() const;
};

// The geometry a unit shape needs, the key GPU meshes are cached by.
struct ShapeGeometry {
  Shape shape = Shape::Box;
  int segments = 16;
  float inner = 0.6f;
  auto operator<=>(const ShapeGeometry&) const = default;
};
// Clamps the part's parameters into their ranges; only what changes the unit mesh is kept.
ShapeGeometry geometryOf(const MeshPart& part);

// Reads one part from JSON; the error names the offending key.
std::string decodeMeshPart(const Json& j, MeshPart& part);
Json encodeMeshPart(const MeshPart& part);

// Scene files write shapes by name: "box", "cylinder", ...
template <>
struct FieldCodec<Shape> {
  static constexpr const char* name = "shape name";
  static Json encode(Shape s) { return std::string(shapeName(s)); }
  static std::string decode(const Json& j, Shape& s, const RefResolver&);
  static void copy(const Shape& a, Shape& b, const RefRemap&) { b = a; }
};

template <>
struct FieldCodec<MeshPart> {
  static constexpr const char* name = "mesh part";
  static Json encode(const MeshPart& p) { return encodeMeshPart(p); }
  static std::string decode(const Json& j, MeshPart& p, const RefResolver&) { return decodeMeshPart(j, p); }
  static void copy(const MeshPart& a, MeshPart& b, const RefRemap&) { b = a; }
};

}  // namespace tw

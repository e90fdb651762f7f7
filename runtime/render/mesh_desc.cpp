/*
 * Converts mesh parts to and from JSON, and derives from a part its matrix, its bounding box and
 * the reduced geometry that identifies its unit mesh. Decoding runs key by key into a local part,
 * each value going through the FieldCodec of its type, and checks ranges only once all keys have
 * been read. Errors travel as strings, an empty one meaning success. The box is computed from the
 * same matrix that buildPart applies to the vertices, which keeps the two in step.
 */
#include "runtime/render/mesh_desc.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace tw {
namespace {

// Encoding, decoding and the choices listed in error messages all read this table. A new shape
// needs a row here and a larger array size; without the row it would be written as "none" and
// could not be read back.
constexpr std::array<std::pair<Shape, std::string_view>, 7> kShapeNames{{
    {Shape::None, "none"},
    {Shape::Box, "box"},
    {Shape::Cylinder, "cylinder"},
    {Shape::Sphere, "sphere"},
    {Shape::Wedge, "wedge"},
    {Shape::Plane, "plane"},
    {Shape::Ring, "ring"},
}};

std::string shapeChoices() {
  std::string s;
  for (const auto& [shape, name] : kShapeNames) s += (s.empty() ? "" : ", ") + std::string(name);
  return s;
}

// The codecs' decode takes a resolver for object references. A part's fields hold none, so this
// one finds nothing.
const RefResolver& noResolver() {
  struct None : RefResolver {
    Object* resolveObject(std::string_view) const override { return nullptr; }
  };
  static const None none;  // stateless
  return none;
}

// Decodes key `key` of `j` into `out` if present; returns the error with the key named.
template <class T>
std::string readKey(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  // An absent key is no error: out keeps its value, which for decodeMeshPart is the MeshPart
  // default.
  if (it == j.end()) return {};
  std::string err = FieldCodec<T>::decode(*it, out, noResolver());
  // The shape codec's errors start with a verb, so the key in front completes the sentence:
  // 'shape' has unknown shape 'cone' (expected none, box, ...).
  return err.empty() ? err : "'" + std::string(key) + "' " + err;
}

}  // namespace

std::string_view shapeName(Shape s) {
  for (const auto& [shape, name] : kShapeNames)
    if (shape == s) return name;
  return "none";
}

std::optional<Shape> shapeFromName(std::string_view name) {
  for (const auto& [shape, n] : kShapeNames)
    if (n == name) return shape;
  return std::nullopt;
}

std::string FieldCodec<Shape>::decode(const Json& j, Shape& s, const RefResolver&) {
  if (!j.is_string()) return "expects a shape name (" + shapeChoices() + ")";
  auto shape = shapeFromName(j.get<std::string>());
  if (!shape) return "has unknown shape '" + j.get<std::string>() + "' (expected " + shapeChoices() + ")";
  s = *shape;
  return {};
}

Mat4 MeshPart::matrix() const {
  // Read right to left: the size scales along the shape's own axes, then the rotation turns it,
  // then the position moves it. Unrotated with size x 2 and position x 5, the unit face at x = 0.5
  // goes to 1 and ends at 6.
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  // A zero extent would make the normal transform singular; a hair of thickness keeps it
  // invertible and changes nothing visible.
  return glm::scale(m, glm::max(glm::abs(size), Vec3(1e-4f)));
}

Aabb MeshPart::bounds() const {
  if (shape == Shape::None) return {};
  Aabb unit{Vec3(-0.5f), Vec3(0.5f)};
  // A plane has no height in its unit mesh, so its box is flat too; the full cube would reach half
  // the y size above and below what is drawn.
  if (shape == Shape::Plane) unit.min.y = unit.max.y = 0.0f;
  return unit.transformed(matrix());
}

ShapeGeometry geometryOf(const MeshPart& part) {
  ShapeGeometry g;
  g.shape = part.shape;
  bool round = part.shape == Shape::Cylinder || part.shape == Shape::Sphere || part.shape == Shape::Ring;
  // Parameters the shape does not use become 0, so boxes with segments 16 and 40 compare equal and
  // can share one mesh. A cylinder asking for 200 gets 128.
  g.segments = round ? std::clamp(part.segments, kMinSegments, kMaxSegments) : 0;
  g.inner = part.shape == Shape::Ring ? std::clamp(part.inner, 0.0f, 0.98f) : 0.0f;
  return g;
}

std::string decodeMeshPart(const Json& j, MeshPart& out) {
  if (!j.is_object()) return "expects an object with shape, size, position, euler, color, ...";
  static constexpr std::array<std::string_view, 12> kKeys{
      "shape", "size", "segments", "inner", "position", "euler", "color",
      "texture", "textureTile", "transparent", "unlit", "emissive"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end())
      return "has unknown key '" + it.key() + "'";
  // Filled in place of out, so a failure leaves the caller's part untouched. On success out is
  // replaced whole: keys missing from the JSON reset to defaults rather than keep out's earlier
  // values.
  MeshPart p;
  std::string err;
  // The first error stops the chain, so the message names the earliest bad key in this order, not
  // in the order of the JSON.
  if (err.empty()) err = readKey(j, "shape", p.shape);
  if (err.empty()) err = readKey(j, "size", p.size);
  if (err.empty()) err = readKey(j, "segments", p.segments);
  if (err.empty()) err = readKey(j, "inner", p.inner);
  if (err.empty()) err = readKey(j, "position", p.position);
  if (err.empty()) err = readKey(j, "euler", p.rotation);
  if (err.empty()) err = readKey(j, "color", p.material.color);
  if (err.empty()) err = readKey(j, "texture", p.material.texture);
  if (err.empty()) err = readKey(j, "textureTile", p.material.textureTile);
  if (err.empty()) err = readKey(j, "transparent", p.material.transparent);
  if (err.empty()) err = readKey(j, "unlit", p.material.unlit);
  if (err.empty()) err = readKey(j, "emissive", p.material.emissive);
  if (!err.empty()) return err;
  if (p.size.x < 0 || p.size.y < 0 || p.size.z < 0) return "'size' must not be negative";
  if (p.segments < kMinSegments || p.segments > kMaxSegments)
    return "'segments' must be between " + std::to_string(kMinSegments) + " and " + std::to_string(kMaxSegments);
  if (p.inner < 0.0f || p.inner > 0.98f) return "'inner' must be between 0 and 0.98";
  // Metres per repeat, or 0 for the shape's own coordinates: a tile of a micrometre or of a
  // hundred kilometres is damage, not a texture.
  if (p.material.textureTile != 0.0f && !(p.material.textureTile >= 1e-3f && p.material.textureTile <= 1e5f))
    return "'textureTile' expects 0 or 0.001 to 100000 metres, got " + Json(p.material.textureTile).dump();
  out = std::move(p);
  return {};
}

Json encodeMeshPart(const MeshPart& p) {
  // Every key is written, defaults included. The names must stay within kKeys in decodeMeshPart,
  // which refuses a part with any other key.
  Json j = Json::object();
  j["shape"] = FieldCodec<Shape>::encode(p.shape);
  j["size"] = FieldCodec<Vec3>::encode(p.size);
  j["segments"] = p.segments;
  j["inner"] = p.inner;
  j["position"] = FieldCodec<Vec3>::encode(p.position);
  j["euler"] = FieldCodec<Quat>::encode(p.rotation);
  j["color"] = FieldCodec<Vec4>::encode(p.material.color);
  j["texture"] = FieldCodec<TextureName>::encode(p.material.texture);
  j["textureTile"] = p.material.textureTile;
  j["transparent"] = p.material.transparent;
  j["unlit"] = p.material.unlit;
  j["emissive"] = FieldCodec<Vec4>::encode(p.material.emissive);
  return j;
}

}  // namespace tw

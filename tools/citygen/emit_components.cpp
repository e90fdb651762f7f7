/*
 * Builds the JSON objects for scene components, each tagged with a "type" string. The vectors,
 * sizes, angles and colours written here go through one rounding helper, which keeps the text
 * short and repeatable. Shapes share one key writer, so a renderer's main shape and its extra
 * parts have the same format. Optional keys are left out when they hold their neutral value.
 */
#include "tools/citygen/emit_components.h"

#include <cmath>

namespace tw::citygen {
namespace {

// Component and field names as the runtime registers them (physics, render, navigation).
constexpr const char* kBoxCollider = "BoxCollider";
constexpr const char* kSphereCollider = "SphereCollider";
constexpr const char* kMeshCollider = "MeshCollider";
constexpr const char* kMeshRenderer = "MeshRenderer";
constexpr const char* kWalkable = "NavWalkable";
constexpr const char* kSymbolSwitch = "CheckpointSymbols";

const char* formName(Form f) {
  switch (f) {
    case Form::Box: return "box";
    case Form::Wedge: return "wedge";
    case Form::Ring: return "ring";
    case Form::Plane: return "plane";
    case Form::Cylinder: return "cylinder";
  }
  return "box";
}

OJson colour(V3 c, double alpha) {
  OJson j = vec(c);
  // Alpha is tested before rounding: 0.999 still adds a fourth number, written as 1.0, while
  // exactly 1.0 leaves three.
  if (alpha < 1.0) j.push_back(tidy(alpha));
  return j;
}

// The keys one shape takes, both as the renderer's main shape and as one of its parts.
void writeLook(OJson& j, const Look& l) {
  j["shape"] = formName(l.form);
  j["size"] = vec(l.size);
  // The comparison uses the unrounded offset, so 0.001 still writes a position, of zeros.
  if (l.offset != V3{0.0}) j["position"] = vec(l.offset);
  if (l.euler != V3{0.0}) j["euler"] = vec(l.euler);
  if (l.segments > 0) j["segments"] = l.segments;
  j["color"] = colour(l.colour, l.alpha);
  if (!l.texture.empty()) j["texture"] = l.texture;
  if (l.textureTile > 0) j["textureTile"] = tidy(l.textureTile);
  if (l.transparent) j["transparent"] = true;
  if (l.glowing) {
    j["unlit"] = true;
    // Passing alpha 1.0 keeps this at three numbers even for a see-through shape. A channel of
    // 0.09 becomes 0.054 and is written as 0.05.
    j["emissive"] = colour(l.colour * 0.6, 1.0);
  }
}

}  // namespace

double tidy(double v) {
  const double r = std::round(v * 100.0) / 100.0;
  // For example, -0.004 rounds to negative zero, which compares equal to 0.0 and so returns the
  // positive literal.
  return r == 0.0 ? 0.0 : r;  // no "-0.0" in the files
}

OJson vec(V3 v) { return OJson::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

OJson boxCollider(V3 size, V3 center, bool trigger) {
  OJson j{{"type", kBoxCollider}, {"size", vec(size)}};
  if (center != V3{0.0}) j["center"] = vec(center);
  if (trigger) j["isTrigger"] = true;
  return j;
}

OJson sphereTrigger(double radius) { return {{"type", kSphereCollider}, {"radius", tidy(radius)}, {"isTrigger", true}}; }

OJson resetPathDrawing(V3 colour, double alpha) {
  OJson c = vec(colour);
  // Alpha is appended even when it is 1, unlike in colour(), whose name the parameter hides here.
  c.push_back(tidy(alpha));
  return {{"type", "Resetpoints"}, {"rayColor", std::move(c)}};
}

OJson meshCollider(const std::vector<V3>& triangles) {
  OJson corners = OJson::array();
  // Corners go out as one flat list in input order, with repeated points kept, so the caller's
  // order defines the triangles.
  for (const V3& p : triangles) corners.push_back(vec(p));
  return {{"type", kMeshCollider}, {"triangles", std::move(corners)}};
}

OJson meshRenderer(const Look& main, const std::vector<Look>& extraParts) {
  OJson j{{"type", kMeshRenderer}};
  writeLook(j, main);
  // Without extra parts the "parts" key is absent rather than an empty array.
  if (!extraParts.empty()) {
    OJson parts = OJson::array();
    for (const Look& p : extraParts) {
      OJson pj = OJson::object();
      writeLook(pj, p);
      parts.push_back(std::move(pj));
    }
    j["parts"] = std::move(parts);
  }
  return j;
}

OJson walkableSurface() { return {{"type", kWalkable}}; }

OJson checkpointSymbolSwitch() { return {{"type", kSymbolSwitch}}; }

}  // namespace tw::citygen

#pragma once
// What instances must share to be drawn together: the unit shape, the texture (and so the
// program) and whether the part lies flat.
#include <cstdint>

#include "runtime/render/gpu_instance.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

struct BatchKey {
  // Flat things (ground, roads, water) hide little and lie under much: drawn after the rest,
  // their covered pixels fail the depth test instead of being shaded and then painted over.
  bool flat = false;
  ShapeGeometry geometry;
  uint32_t texture = 0;  // the GL texture name
  auto operator<=>(const BatchKey&) const = default;
};

// One opaque part as the renderer would draw it this frame.
struct BatchItem {
  BatchKey key;
  GpuInstance instance;
  bool operator==(const BatchItem& o) const {
    return key == o.key && instance.model == o.instance.model && instance.color == o.instance.color &&
           instance.emissiveTile == o.instance.emissiveTile && instance.flags == o.instance.flags;
  }
};

// What parts merged into one mesh must share: the texture (and so the program), whether they
// are drawn after the upright ones, and whether both sides are seen.
struct BatchGroup {
  bool flat = false;
  bool twoSided = false;  // planes are seen from below too
  uint32_t texture = 0;
  static BatchGroup of(const BatchKey& k) { return {k.flat, k.geometry.shape == Shape::Plane, k.texture}; }
  auto operator<=>(const BatchGroup&) const = default;
};

}  // namespace tw

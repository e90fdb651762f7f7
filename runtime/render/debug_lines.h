#pragma once
// World-space lines gathered for a development overlay. Components that want to show their
// hidden data (paths, volumes) add segments here; the overlay projects and draws them. Nothing
// in play reads it.
#include <string>
#include <vector>

#include "runtime/math/math.h"

namespace tw {

struct DebugSegment {
  Vec3 a{0.0f}, b{0.0f};
  Vec4 color{1.0f};
};

struct DebugLabel {
  Vec3 at{0.0f};
  std::string text;
  Vec4 color{1.0f};
};

class DebugLines {
 public:
  Vec4 color{1.0f};  // used by the next segments

  void line(Vec3 a, Vec3 b) { segments.push_back({a, b, color}); }
  // Three great circles, 16 segments each.
  void wireSphere(Vec3 centre, float radius);
  // The twelve edges of a box given by its centre, half size and rotation.
  void wireBox(Vec3 centre, Vec3 halfSize, Quat rotation);
  void label(Vec3 at, std::string text) { labels.push_back({at, std::move(text), color}); }
  // Empties both lists and keeps their storage, so gathering every frame allocates little.
  void clear() {
    segments.clear();
    labels.clear();
  }

  std::vector<DebugSegment> segments;
  std::vector<DebugLabel> labels;
};

}  // namespace tw

#pragma once
// Local and world placement of a scene object. The hierarchy itself lives on Object; a
// transform reads its parent's world placement through it.
#include <cstdint>

#include "runtime/math/math.h"

namespace tw {

class Object;

// How far from the origin a position may be set from content or the console, in metres: far
// beyond any level, and well inside what a float and the physics keep precise enough to use.
inline constexpr double kWorldLimit = 1.0e6;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEuler() const { return math::toEuler(localRotation_); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); touch(); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
  void setLocalEuler(Vec3 degrees) { setLocalRotation(math::fromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler() const { return math::toEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEuler(Vec3 degrees) { setRotation(math::fromEuler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }

  math::Frame worldFrame() const { return {position(), rotation(), lossyScale()}; }
  Mat4 localToWorld() const;
  Vec3 transformPoint(Vec3 local) const { return worldFrame().pointToWorld(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldFrame().pointToLocal(world); }
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // Turns by an Euler increment (c about z, then a about x, then b about y), in the object's
  // own frame or the world's.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void translate(Vec3 delta, Space space = Space::Self);

  // Counts every write, so systems (physics) can tell a component moved the object.
  uint32_t version() const { return version_; }
  // Whether the world lists this object as moved since the list was last taken.
  bool listedAsMoved() const { return listedAsMoved_; }

 private:
  friend class World;  // keeps the list of moved objects (World::noteMoved)
  void touch() {
    ++version_;
    if (!listedAsMoved_) listAsMoved();
  }
  void listAsMoved();

  Object& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = math::identity();
  Vec3 localScale_{1.0f};
  uint32_t version_ = 0;
  bool listedAsMoved_ = false;  // in the world's list of moved objects
};

}  // namespace tw

/*
 * Works out world placement on demand by climbing the parent chain, and turns world-space writes
 * into local values, which are what a transform stores. Nothing is cached, so a moved parent shows
 * in its children at the next read. Writes end in the local setters, whose touch() lists the
 * written object as moved but not its children.
 */
#include "runtime/core/transform.h"

#include "runtime/core/object.h"
#include "runtime/core/world.h"

namespace tw {

void Transform::listAsMoved() { owner_.world().noteMoved(owner_); }

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotations between the levels; localToWorld keeps
// the shear that this drops.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  const Mat4 local = math::Frame{localPosition_, localRotation_, localScale_}.matrix();
  return p ? p->localToWorld() * local : local;
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = math::fromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = math::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

}  // namespace tw

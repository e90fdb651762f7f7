#pragma once
// Conversions between our math types and Bullet's. Both are plain component-wise: Bullet's rigid
// body maths does not depend on handedness, so positions, rotations and angular velocities pass
// through unchanged.
#include <btBulletDynamicsCommon.h>

#include "runtime/math/math.h"

namespace tw::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace tw::physics_detail

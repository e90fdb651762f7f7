#pragma once
// For the raw Bullet worlds of the benchmarks: the closest ray hit that is not the car itself
// (a wheel ray starts inside its chassis).
#include <btBulletDynamicsCommon.h>

struct SkipSelfRay : btCollisionWorld::ClosestRayResultCallback {
  SkipSelfRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self_;
};

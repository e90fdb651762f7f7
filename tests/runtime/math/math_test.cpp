#include <gtest/gtest.h>

#include "runtime/math/math.h"

namespace tw::math {
namespace {

void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotations, PositiveAnglesFollowTheLeftHandedConvention) {
  // +x lowers the nose: forward tips toward -y.
  expectVec(angleAxis(90, kRight) * kForward, {0, -1, 0});
  // +y turns right: forward swings toward +x.
  expectVec(angleAxis(90, kUp) * kForward, {1, 0, 0});
  // +z banks left: the right wing rises.
  expectVec(angleAxis(90, kForward) * kRight, {0, 1, 0});
}

TEST(Rotations, EulerAppliesZThenXThenY) {
  // (a, b, c) = (90, 90, 0): pitch down first, then yaw: forward ends pointing down.
  expectVec(fromEuler({90, 90, 0}) * kForward, {0, -1, 0});
  // (0, 90, 90): bank first, then yaw right: the right wing points up, forward points +x.
  const Quat q = fromEuler({0, 90, 90});
  expectVec(q * kRight, {0, 1, 0});
  expectVec(q * kForward, {1, 0, 0});
  // Order matters: yaw then pitch differs from pitch then yaw.
  expectVec(fromEuler({30, 0, 0}) * fromEuler({0, 40, 0}) * kForward,
            angleAxis(30, kRight) * (angleAxis(40, kUp) * kForward));
}

TEST(Rotations, EulerReadsBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 5, 355}, {300, 190, 10}, {0, 0, 0}, {45, 270, 180}};
  for (Vec3 e : cases) {
    const Vec3 back = toEuler(fromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation, whatever triple represents it.
    const Quat a = fromEuler(e), b = fromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  expectVec(toEuler(fromEuler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST(Interpolation, AnglesTakeTheShorterArc) {
  EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);  // through 0, not through 180
  EXPECT_NEAR(wrap360(lerpAngle(350, 10, 0.25f)), 355.0f, 1e-4f);
  EXPECT_NEAR(lerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(deltaAngle(350, 10), 20.0f, 1e-4f);
  EXPECT_NEAR(lerp(0.0f, 10.0f, 2.0f), 10.0f, 1e-6f);  // clamped
  EXPECT_NEAR(lerp(0.0f, 10.0f, -1.0f), 0.0f, 1e-6f);
}

TEST(Interpolation, SlerpOfVectorsTurnsDirectionAndLerpsLength) {
  // 90 degrees apart, lengths 2 and 4: halfway is 45 degrees with length 3.
  const Vec3 v = slerp(Vec3(2, 0, 0), Vec3(0, 4, 0), 0.5f);
  EXPECT_NEAR(glm::length(v), 3.0f, 1e-4f);
  EXPECT_NEAR(angleBetween(v, {1, 0, 0}), 45.0f, 1e-3f);
  expectVec(slerp(Vec3(1, 0, 0), Vec3(0, 1, 0), 5.0f), {0, 1, 0});  // t clamped
}

TEST(Interpolation, QuaternionSlerpIsClampedAndShortest) {
  const Quat a = identity(), b = angleAxis(90, kUp);
  expectVec(slerp(a, b, 0.5f) * kForward, angleAxis(45, kUp) * kForward);
  expectVec(slerp(a, b, 3.0f) * kForward, b * kForward);
  expectVec(slerp(a, -b, 0.5f) * kForward, angleAxis(45, kUp) * kForward);  // same rotation, other sign
}

TEST(Frames, LookAndFromToRotations) {
  expectVec(lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
  expectVec(lookRotation({1, 0, 0}) * kUp, {0, 1, 0});
  expectVec(fromToRotation({0, 0, 1}, {0, 1, 0}) * kForward, {0, 1, 0});
  expectVec(fromToRotation({1, 0, 0}, {-1, 0, 0}) * kRight, {-1, 0, 0});  // opposite directions
}

TEST(Frames, PointsAndDirectionsRoundTrip) {
  const Frame f{{10, 0, 5}, angleAxis(90, kUp), {2, 2, 2}};
  expectVec(f.pointToWorld({0, 0, 1}), {12, 0, 5});  // local forward is world +x after a right turn
  expectVec(f.pointToLocal(f.pointToWorld({1, 2, 3})), {1, 2, 3});
  expectVec(f.directionToWorld(kForward), {1, 0, 0});
  expectVec(f.directionToLocal({1, 0, 0}), kForward);
}

}  // namespace
}  // namespace tw::math

#pragma once
// A flat proving ground with physics and the kit's car template, one physics step per frame.
#include <gtest/gtest.h>

#include <memory>

#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"
#include "kits/vehicle/vehicle_kit_types.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/render/render_types.h"
#include "runtime/ui/button.h"
#include "runtime/ui/register_ui_types.h"

namespace tw::vehicle::test {

class CarFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  CarFixture() {
    registerPhysicsTypes(world.types());
    // The test track and its car carry their looks and a HUD; the rules here ignore them.
    registerUiTypes(world.types());
    registerRenderTypes(world.types());
    registerVehicleKitTypes(world.types());
    physics = &world.addSystem(std::make_unique<PhysicsWorld>(world));
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kStep);
  }
  void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

  // Flat ground, top at y = 0, 1 km square.
  Object& ground() {
    Object& o = world.createObject("Ground");
    o.transform().setPosition({0, -0.5f, 0});
    o.addComponent<BoxCollider>().size = {1000, 1, 1000};
    return o;
  }

  // The kit car from its template, driven through input() (no panel), settled on its springs.
  CarController& spawnCar(Vec3 position = {0, 0.6f, 0}, bool settle = true) {
    Object* t = world.findTemplate("kit_car");
    EXPECT_NE(t, nullptr);
    Object& car = world.instantiate(*t, position, math::identity());
    CarController& c = *car.getComponent<CarController>();
    c.externalInput = true;
    if (settle) seconds(1.0);
    return c;
  }

  static WheelCollider& collider(const Ref<CarWheel>& w) { return *w->wheelCollider; }
  static std::array<WheelCollider*, 4> colliders(CarController& c) {
    return {&collider(c.FrontLeftWheel), &collider(c.FrontRightWheel), &collider(c.RearLeftWheel),
            &collider(c.RearRightWheel)};
  }
  static Rigidbody& body(CarController& c) { return *c.object().getComponent<Rigidbody>(); }

  // Full throttle straight ahead until `kmh`; the time it took, or -1 past `limit` seconds.
  double accelerateTo(CarController& c, float kmh, double limit = 30.0) {
    c.input() = {1.0f, 0.0f, 0.0f, false};
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (c.speedKmh() >= kmh) return i * kStep;
      steps(1);
    }
    return -1.0;
  }
  // Full brake until the car stands, then off (held on, it would select reverse); the time it
  // took, or -1 past `limit` seconds. `eachStep` runs after every step while braking.
  template <class F>
  double brakeToStop(CarController& c, F&& eachStep, double limit = 10.0) {
    c.input() = {0.0f, 1.0f, 0.0f, false};
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      steps(1);
      if (std::abs(c.speedKmh()) < 0.5f) {
        c.input() = {};
        return (i + 1) * kStep;
      }
      eachStep();
    }
    return -1.0;
  }
  double brakeToStop(CarController& c) {
    return brakeToStop(c, [] {});
  }

  World world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace tw::vehicle::test

/*
 * Builds a world with a physics system and gives tests short helpers to fill it and advance it. A
 * test places shapes and bodies, may attach a contact recorder to an object, runs frames, then
 * reads what was recorded or queries the physics system directly.
 */
#pragma once
// A small world with physics for scenario tests: one physics step per frame of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/contact.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::test {

// Writes down every notification its object receives.
class ContactLog : public Component, public ContactListener {
 public:
  std::vector<Collider*> triggerEnters, triggerExits;
  std::vector<Collision> collisionEnters, collisionExits;
  // Filled in step with collisionEnters: entry i is the step count when collision i was reported,
  // so entry times kStep is its time.
  std::vector<uint64_t> collisionEnterSteps;
  void onTriggerEnter(Collider& other) override { triggerEnters.push_back(&other); }
  void onTriggerExit(Collider& other) override { triggerExits.push_back(&other); }
  void onCollisionEnter(const Collision& c) override {
    collisionEnters.push_back(c);
    collisionEnterSteps.push_back(world().physicsSteps());
  }
  void onCollisionExit(const Collision& c) override { collisionExits.push_back(c); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  PhysicsFixture() {
    registerPhysicsTypes(world.types());
    world.types().add<ContactLog>("ContactLog");
    physics = &world.addSystem(std::make_unique<PhysicsWorld>(world));
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kStep);
  }
  // Adding 0.5 rounds to the nearest step, so a quotient that floating point leaves just under 50
  // is not cut to 49.
  void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

  // Static because it gets no Rigidbody; size is centred on position, so height 1 at y = -0.5
  // spans -1 to 0.
  Object& staticBox(const char* name, Vec3 position, Vec3 size, Vec3 euler = Vec3(0.0f)) {
    Object& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEuler(euler);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  // A wide flat ground whose top is at y = 0.
  Object& ground(float length = 200.0f) { return staticBox("Ground", {0, -0.5f, 0}, {200, 1, length}); }

  // Adds no collider, so the caller must give it a shape.
  Object& body(const char* name, Vec3 position, float mass = 1.0f) {
    Object& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<Rigidbody>().mass = mass;
    return o;
  }
  Object& sphereBody(const char* name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
    Object& o = body(name, position, mass);
    o.addComponent<SphereCollider>().radius = radius;
    return o;
  }

  World world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace tw::test

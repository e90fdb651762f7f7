// The on-screen driving panel: layout from the "Controller" preference, the flying flag hiding
// the steering controls, and its input reaching the car.
#include <map>
#include <string>

#include "kits/vehicle/tilt_reading.h"
#include "runtime/prefs/int_store.h"
#include "tests/kits/vehicle/car_fixture.h"

namespace tw::vehicle::test {
namespace {

class MemoryPrefs : public prefs::IntStore {
 public:
  int32_t getInt(std::string_view key, int32_t fallback) const override {
    auto it = values.find(std::string(key));
    return it == values.end() ? fallback : it->second;
  }
  void setInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
  std::map<std::string, int32_t> values;
};

class PanelTest : public CarFixture {
 protected:
  PanelTest() { world.setService<prefs::IntStore>(&prefs); }

  // A panel with its five buttons and a steering wheel as children, enabled after `controller`
  // is stored (or with the preference absent when it is negative).
  DrivingPanel& makePanel() {
    Object& root = world.createObject("Panel");
    root.setActive(false);
    DrivingPanel& p = root.addComponent<DrivingPanel>();
    auto button = [&](const char* name) { return &world.createObject(name, &root).addComponent<Button>(); };
    p.gas = button("Gas");
    p.brake = button("Brake");
    p.handbrake = button("Handbrake");
    p.left = button("Left");
    p.right = button("Right");
    p.steeringWheel = &world.createObject("SteeringWheel", &root);
    root.setActive(true);
    return p;
  }
  static bool shown(const Object& o) { return o.activeSelf(); }
  struct Shown {
    bool wheel, left, right;
    bool operator==(const Shown&) const = default;
  };
  static Shown controls(const DrivingPanel& p) {
    return {shown(*p.steeringWheel), shown(p.left->object()), shown(p.right->object())};
  }

  MemoryPrefs prefs;
};

TEST_F(PanelTest, LayoutFollowsThePreferenceAndFlyingHidesOnlyItsSteering) {
  struct Case {
    int controller;  // -1: not stored
    SteeringMode mode;
    Shown driving, flying;
  } cases[] = {
      {-1, SteeringMode::Wheel, {true, false, false}, {false, false, false}},
      {0, SteeringMode::Wheel, {true, false, false}, {false, false, false}},
      {1, SteeringMode::Buttons, {false, true, true}, {false, false, false}},
      {2, SteeringMode::Tilt, {false, false, false}, {false, false, false}},
      {7, SteeringMode::Wheel, {true, false, false}, {false, false, false}},  // unknown: the default
  };
  for (const Case& c : cases) {
    prefs.values.clear();
    if (c.controller >= 0) prefs.values["Controller"] = c.controller;
    DrivingPanel& p = makePanel();
    steps(1);
    EXPECT_EQ(p.mode(), c.mode) << c.controller;
    EXPECT_EQ(controls(p), c.driving) << c.controller;
    // Flying hides the layout's steering controls; gas still reads.
    p.isflying = true;
    p.gas->press();
    steps(1);
    EXPECT_EQ(controls(p), c.flying) << c.controller;
    EXPECT_EQ(p.input().throttle, 1.0f) << c.controller;
    // Clearing it shows them again.
    p.isflying = false;
    steps(1);
    EXPECT_EQ(controls(p), c.driving) << c.controller;
    world.destroy(p.object());
    steps(1);
  }
}

TEST_F(PanelTest, PreferenceIsReadAgainOnEnableAndOnRefresh) {
  prefs.values["Controller"] = 1;
  DrivingPanel& p = makePanel();
  steps(1);
  ASSERT_EQ(p.mode(), SteeringMode::Buttons);
  // Stored while the panel is up: nothing changes until it is enabled again.
  prefs.values["Controller"] = 0;
  steps(1);
  EXPECT_EQ(p.mode(), SteeringMode::Buttons);
  p.setEnabled(false);
  p.setEnabled(true);
  EXPECT_EQ(p.mode(), SteeringMode::Wheel);
  // A spawned player vehicle asks for a refresh.
  prefs.values["Controller"] = 2;
  p.refreshControllerMode();
  EXPECT_EQ(p.mode(), SteeringMode::Tilt);
}

TEST_F(PanelTest, EachLayoutSteersFromItsOwnControl) {
  TiltReading tilt{15.0f};
  world.setService<TiltReading>(&tilt);
  struct Case {
    int controller;
    float steer;
  } cases[] = {{0, 0.5f}, {1, -1.0f}, {2, 0.5f}};
  for (const Case& c : cases) {
    prefs.values["Controller"] = c.controller;
    DrivingPanel& p = makePanel();
    p.steeringWheel->transform().setLocalEuler({0, 0, -45});  // turned clockwise: right
    p.left->press();  // only counts in button layout
    seconds(1.0);
    EXPECT_NEAR(p.input().steer, c.steer, 1e-4f) << c.controller;
    world.destroy(p.object());
    steps(1);
  }
}

TEST_F(PanelTest, CarDrivesFromTheFirstPanelInTheScene) {
  ground();
  prefs.values["Controller"] = 1;
  DrivingPanel& p = makePanel();
  CarController& car = spawnCar();
  car.externalInput = false;
  p.gas->press();
  p.right->press();
  seconds(2.0);
  EXPECT_EQ(car.panel.get(), &p);
  EXPECT_GT(car.speedKmh(), 10.0f);
  EXPECT_GT(collider(car.FrontLeftWheel).steerAngle, 0.0f);
  // Flying keeps the buttons read but hides steering: the right button lets go.
  p.isflying = true;
  steps(2);
  EXPECT_FALSE(p.right->held());
  EXPECT_EQ(p.input().throttle, 1.0f);
}

}  // namespace
}  // namespace tw::vehicle::test

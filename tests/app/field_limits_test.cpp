// The limits and units the game's component types register: a scene value outside a field's
// range is refused with the object, field, value, range and unit named; the limits are
// inclusive; no registered default lies outside its own range; the console lists them.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/reflection.h"
#include "tests/game/headless_game.h"

namespace tw::app {
namespace {

class FieldLimitsTest : public game::HeadlessGame {
 protected:
  std::string load(const std::string& component) {
    const Result<void> loaded = app.world().loadSceneFromJson(
        "Limits", Json::parse(R"({"objects":[{"name":"Probe","components":[)" + component + "]}]}"));
    return loaded ? "" : loaded.failure().message();
  }
};

TEST_F(FieldLimitsTest, ASceneValueOutsideItsRangeIsRefusedWithRangeAndUnitWhileTheEndsLoad) {
  struct Case {
    const char* component;
    const char* expected;  // empty: loads
  } cases[] = {
      // One row per kind of field: a plain number, a vector element, an integer, a property
      // that writes into a settings group, one that writes into the main shape, a renamed member.
      {R"({"type":"Rigidbody","mass":0})", "field 'mass' expects 0.001 to 1000000 kg, got 0"},
      {R"({"type":"Rigidbody","mass":1000000})", ""},
      {R"({"type":"BoxCollider","size":[1,-2,1]})", "field 'size' expects 0.001 to 100000 m, got -2"},
      {R"({"type":"Camera","fov":180})", "field 'fov' expects 1 to 179 degrees, got 180"},
      {R"({"type":"Camera","fov":179})", ""},
      {R"({"type":"MissileShoot","Speed":1001})", "field 'Speed' expects 0 to 1000 m/s, got 1001"},
      {R"({"type":"CarController","maxspeed":2500})", "field 'maxspeed' expects 0.1 to 2000 km/h, got 2500"},
      {R"({"type":"CarController","shiftDelay":-0.5})", "field 'shiftDelay' expects 0 to 60 s, got -0.5"},
      {R"({"type":"CarController","maxSteerAngle":90})", ""},
      {R"({"type":"MeshRenderer","shape":"box","segments":2})", "field 'segments' expects 3 to 128, got 2"},
      {R"({"type":"WheelCollider","steerAngle":-91})", "field 'steerAngle' expects -90 to 90 degrees, got -91"},
      {R"({"type":"AI_Car","maxTroque":-1})", "field 'maxTroque' expects 0 to 10000000 N m, got -1"},
      {R"({"type":"AI_Car","StuckTime":600})", ""},
      {R"({"type":"DravikMotorcycleController","motorInput":1.5})", "field 'motorInput' expects -1 to 1, got 1.5"},
      {R"({"type":"Loading","COUNTER":101})", "field 'COUNTER' expects 0 to 100 %, got 101"},
  };
  for (const Case& c : cases) {
    const std::string err = load(c.component);
    if (!*c.expected) {
      EXPECT_EQ(err, "") << c.component;
      continue;
    }
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.component << " -> " << err;
    EXPECT_NE(err.find("'/Probe'"), std::string::npos) << "names the object: " << err;
  }
}

TEST_F(FieldLimitsTest, EveryRegisteredDefaultLiesInsideItsOwnRange) {
  // A range that refuses its own default would make `set P C.f (get P C.f)` fail, and a template
  // copied through the fields could never be written back.
  int checked = 0;
  for (const auto& type : app.world().types().all()) {
    if (!type->create) continue;
    const std::unique_ptr<Component> fresh = type->create();
    for (const FieldInfo& f : type->fields) {
      if (!f.limits) continue;
      const Json value = f.get(*fresh);
      EXPECT_EQ(checkLimits(value, f.limits->lo, f.limits->hi), "")
          << type->name << "." << f.name << " = " << value.dump();
      ++checked;
    }
  }
  EXPECT_GT(checked, 100) << "the game's types register their ranges";
}

TEST_F(FieldLimitsTest, TheConsoleListsATypesFieldsWithUnitAndRange) {
  auto r = app.console().execute("fields Rigidbody");
  ASSERT_TRUE(r && r->ok) << (r ? r->error : "");
  const Json& list = *r->value;
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list[0], Json::parse(R"({"name":"mass","type":"number","unit":"kg","range":[0.001,1000000.0]})"));
  bool sawFlag = false;
  for (const Json& f : list)
    if (f["name"] == "useGravity") {
      sawFlag = true;
      EXPECT_EQ(f, Json::parse(R"({"name":"useGravity","type":"boolean"})")) << "no unit or range where none applies";
    }
  EXPECT_TRUE(sawFlag);

  // A renamed member keeps the name files use.
  r = app.console().execute("fields AI_Car");
  ASSERT_TRUE(r && r->ok);
  bool sawDemage = false;
  for (const Json& f : *r->value) sawDemage = sawDemage || f["name"] == "Demage";
  EXPECT_TRUE(sawDemage);

  r = app.console().execute("fields Nothing");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("no component type 'Nothing'"), std::string::npos) << r->error;
}

}  // namespace
}  // namespace tw::app

/*
 * Drives the app's text console against a headless GameApp and checks what comes back. Commands
 * travel two ways: run() feeds a whole script through runScript and captures its streams and exit
 * code, while the other tests call execute one line at a time and read ok, error or a JSON value.
 * State built by one command, such as a loaded scene, a held key or a moved button, is what the
 * next one sees, so the order of lines within a test matters. The tests load a scene before they
 * address its objects.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "runtime/input/input_state.h"

namespace tw::app {
namespace {

struct ScriptRun {
  int exitCode;
  std::string out, diagnostics;
};

// GoogleTest builds a new fixture for each TEST_F, so every test gets its own GameApp and nothing
// set by one test reaches another.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : app(options()) {}
  // Static because the constructor calls it to initialise app, before any member exists.
  static RunOptions options() {
    RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    return o;
  }
  ScriptRun run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, diag;
    // The last argument is the script name that diagnostics put before the line number, as in
    // "t.tw:5:".
    const int code = app.console().runScript(in, out, diag, "t.tw");
    return {code, out.str(), diag.str()};
  }
  GameApp app;
};

TEST_F(ConsoleTest, OneWrongExpectationFailsTheScriptAndNamesItsLine) {
  // Lines count from 1 and include the comment and the blank one: load is 1, the passing expect 4,
  // the failing one 5. The final scene command still runs after the failure, which is why four
  // output lines are expected: load, two expects and scene.
  const ScriptRun r = run("load Demo\n# comment\n\nexpect get /Tower Beacon.period == 0.5\nexpect scene == \"Other\"\nscene\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(R"({"ok":false,"error":"expected \"Other\" but got \"Demo\" from 'scene'","line":5})"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.diagnostics.find("t.tw:5:"), std::string::npos);
  // Every command printed one line; comments and blank lines none.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
}

TEST_F(ConsoleTest, ErrorsNameWhatWasWrong) {
  // Each error is a fragment that must occur in the reply, so the wording around it may change
  // without breaking the row.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"fly away", "unknown command 'fly'"},
      {"get /Nowhere Beacon.period", "no object at '/Nowhere'"},
      {"get tag:Nope Beacon.period", "no active object tagged 'Nope'"},
      {"get /Tower Beacon.colour", "Beacon has no field 'colour'"},
      {"set /Tower Beacon.period \"fast\"", "expects a number"},
      {"call /Tower Beacon.Explode", "Beacon has no handler 'Explode'"},
      {"get type:Nothing X.y", "unknown component type 'Nothing'"},
      {"click /Panel/StopButton", "/Panel/StopButton is hidden"},
      {"frames -3", "usage: frames N"},
      {"prefs set K 1.5", "32-bit integer"},
      {"get /Tower@Beacon.nothing Beacon.period", "Beacon has no field 'nothing'"},
  };
  // One loaded scene serves all the rows. That works because each row is a command that must be
  // refused; a row that succeeded could alter the scene for the rows after it.
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  for (const Case& c : cases) {
    auto r = app.console().execute(c.line);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok) << c.line;
    EXPECT_NE(r->error.find(c.error), std::string::npos) << c.line << " -> " << r->error;
  }
}

TEST_F(ConsoleTest, PathFormsReachTheSameObjects) {
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  // An @Component.field step follows an object reference held in that field. The handler form
  // chains two: from the button bound to SetPeriodTenths(10) through Button.target to the beacon,
  // then through Beacon.lamp to the lamp.
  const char* paths[] = {"/Tower/Lamp", "name:Lamp", "tag:Beacon@Beacon.lamp", "type:Beacon@Beacon.lamp",
                         "handler:Beacon.SetPeriodTenths(10)@Button.target@Beacon.lamp"};
  for (const char* p : paths) {
    auto r = app.console().execute(std::string("transform ") + p);
    ASSERT_TRUE(r->ok) << p << ": " << r->error;
    // Each form must end at the lamp, recognised by its height of 12, rather than at the beacon or
    // button the path started from.
    EXPECT_NEAR((*r->value)["position"][1].get<double>(), 12.0, 1e-4) << p;
  }
  // An argument that does not match the bound one finds no button.
  EXPECT_FALSE(app.console().execute("exists handler:Beacon.SetPeriodTenths(3)")->value->get<bool>());
}

TEST_F(ConsoleTest, ClickServesOnlyShownInteractableButtons) {
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  EXPECT_TRUE(app.console().execute("set /Panel/SlowButton Button.interactable false")->ok);
  auto r = app.console().execute("click /Panel/SlowButton");
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("not interactable"), std::string::npos);
  EXPECT_TRUE(app.console().execute("set /Panel/SlowButton Button.interactable true")->ok);
  EXPECT_TRUE(app.console().execute("click /Panel/SlowButton")->ok);
  // Proves that the accepted click ran its handler: the period now reads 1, where the first test
  // reads 0.5 just after loading.
  EXPECT_TRUE(app.console().execute("expect get /Tower Beacon.period == 1")->ok);
  // Hide it: the same click now fails.
  EXPECT_TRUE(app.console().execute("setactive /Panel false")->ok);
  EXPECT_FALSE(app.console().execute("click /Panel/SlowButton")->ok);
}

TEST_F(ConsoleTest, ClickGoesThroughTheHitTestAtTheButtonsCentre) {
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  // Moved on top of the slow button, the (shown) stop button takes the press instead.
  ASSERT_TRUE(app.console().execute("setactive /Panel/StopButton true")->ok);
  // These are the slow button's own offsets from the screen centre, so both rectangles share a
  // centre.
  ASSERT_TRUE(app.console().execute("set /Panel/StopButton UiRect.anchoredPosition [-200, -250]")->ok);
  auto r = app.console().execute("click /Panel/SlowButton");
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("covered by /Panel/StopButton"), std::string::npos) << r->error;
  // Off the screen a finger cannot reach it.
  ASSERT_TRUE(app.console().execute("set /Panel/SlowButton UiRect.anchoredPosition [0, 2000]")->ok);
  r = app.console().execute("click /Panel/SlowButton");
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("off screen"), std::string::npos) << r->error;
}

TEST_F(ConsoleTest, KeysStickAndHudQueries) {
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  EXPECT_TRUE(app.console().execute("press /Panel/SlowButton")->ok);
  EXPECT_TRUE(app.console().execute("expect held /Panel/SlowButton == true")->ok);
  EXPECT_TRUE(app.console().execute("release /Panel/SlowButton")->ok);
  EXPECT_TRUE(app.console().execute("expect held /Panel/SlowButton == false")->ok);
  // The shipped bindings hold gas with W until it is let go.
  EXPECT_TRUE(app.console().execute("key W down")->ok);
  InputState* state = app.world().service<InputState>();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->action("gas"));
  EXPECT_TRUE(app.console().execute("key W up")->ok);
  EXPECT_FALSE(state->action("gas"));
  EXPECT_TRUE(app.console().execute("stick 0.5 -0.25")->ok);
  EXPECT_NEAR(state->stick().x, 0.5f, 1e-6f);
  // Out-of-range tilt is accepted and clamped, so -4 is stored as exactly -1, unlike the malformed
  // stick values below, which are refused.
  EXPECT_TRUE(app.console().execute("tilt -4")->ok);
  EXPECT_EQ(state->tilt(), -1.0f);
  struct Case {
    const char* line;
    const char* error;
  } bad[] = {
      {"stick 1", "usage: stick X Y"},
      {"stick nan 0", "usage: stick X Y"},
      {"key W sideways", "usage: key NAME down|up"},
      {"text /Tower", "/Tower is not a text"},
      {"fill /Tower", "/Tower is not a filled image"},
      {"texture /Tower", "/Tower has no image or button"},
  };
  for (const Case& c : bad) {
    auto r = app.console().execute(c.line);
    EXPECT_FALSE(r->ok) << c.line;
    EXPECT_NE(r->error.find(c.error), std::string::npos) << c.line << " -> " << r->error;
  }
}

// What real input aims at: the rectangle a click's hit test uses, at the size the window would
// have, which follows the settings as a window does.
TEST_F(ConsoleTest, RectIsTheButtonsPlaceOnTheConfiguredScreen) {
  ASSERT_TRUE(app.console().execute("load Demo")->ok);
  // The button sits 200 units left of and 250 below the screen centre and measures 160 by 60. At
  // 1280x720 its left edge is 640 - 200 - 80 = 360; at 1600x900 everything scales by 1.25, giving
  // 800 - 250 - 100 = 450. At 960x720 the scale is the geometric mean of the width ratio 0.75 and
  // the height ratio 1, about 0.866, so the width becomes 138.56.
  struct Case {
    int width, height;
    const char* rect;
  } cases[] = {
      {1280, 720, "[360, 580, 160, 60]"},
      {1600, 900, "[450, 725, 200, 75]"},
      {960, 720, "[237.51291, 550.52557, 138.56406, 51.96155]"},  // the canvas scales by sqrt(0.75)
  };
  for (const Case& c : cases) {
    // Editing a copy of the current settings changes only the size. No frame runs before the
    // query, so rect must follow the settings at once.
    prefs::UserSettings s = app.settings().get();
    s.width = c.width;
    s.height = c.height;
    (void)app.settings().set(s);
    const std::string expect = std::string("expect rect /Panel/SlowButton == ") + c.rect;
    auto r = app.console().execute(expect);
    EXPECT_TRUE(r->ok) << c.width << "x" << c.height << ": " << r->error;
  }
  auto r = app.console().execute("rect /Tower");
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("/Tower has no UiRect"), std::string::npos) << r->error;
}

// A script can check what the game asked the ad network for: the banner's detailed request and
// the interstitial's empty one, each as the SDK received it.
TEST_F(ConsoleTest, AdsStateShowsTheLastRequestOfEachKind) {
  ASSERT_TRUE(app.console().execute("load Main")->ok);
  auto before = app.console().execute("ads state");
  ASSERT_TRUE(before->ok && before->value);
  // Null until a banner is requested, so the later match can't come from a request made while the
  // scene loaded.
  EXPECT_TRUE((*before->value)["requests"]["banner"].is_null()) << before->value->dump();
  ASSERT_TRUE(app.console().execute("call name:Add VantorDemoScript.RequestBanner")->ok);
  ASSERT_TRUE(app.console().execute("frames 2")->ok);
  auto r = app.console().execute("ads state");
  ASSERT_TRUE(r->ok && r->value);
  const Json& requests = (*r->value)["requests"];
  EXPECT_EQ(requests["banner"], Json::parse(R"({"testDevices":["SIMULATOR","0123456789ABCDEF0123456789ABCDEF"],
      "keywords":["game"],"gender":"male","birthday":"1985-01-01","childDirected":false,
      "extras":{"color_bg":"9B30FF"}})"))
      << requests.dump();
  // The test never asks for this one itself. Unset fields must stay distinguishable from chosen
  // ones: childDirected is null here but an explicit false in the banner's request.
  EXPECT_EQ(requests["interstitial"], Json::parse(R"({"testDevices":[],"keywords":[],"gender":"unknown",
      "birthday":null,"childDirected":null,"extras":{}})"))
      << requests.dump();
}

}  // namespace
}  // namespace tw::app

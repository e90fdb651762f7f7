/*
 * Checks how JSON text becomes a table of input bindings and how bad text is reported. The tests
 * pass inline text to parseBindings, or a path to loadBindings, then look entries up with find or
 * read the failure. Two outcomes are kept apart: malformed text or a wrongly shaped entry fails
 * the whole load, while a well-formed entry with an unknown name is dropped with a warning and the
 * others stay usable.
 */
#include <gtest/gtest.h>

#include "runtime/input/bindings.h"

namespace tw {
namespace {

TEST(Bindings, ReadsKeysAndPadButtonsCaseInsensitively) {
  const BindingsLoad r = parseBindings(
      R"({"invertStickPitch": true, "keys": {"W": "gas", "Escape": "press:/HUD/Pause"}, "pad": {"A": "fire"}})", "b.json");
  ASSERT_TRUE(r.ok()) << r.failure().message();
  const InputBindings& b = r->bindings;
  EXPECT_TRUE(b.invertStickPitch);
  // Lookups use the lower-case name whatever the file's spelling: "W" is found as "w", and the
  // pad's "A" as "pad:a", whose prefix keeps it apart from a key called "a".
  ASSERT_NE(b.find("w"), nullptr);
  EXPECT_EQ(b.find("w")->kind, Binding::Kind::Action);
  EXPECT_EQ(b.find("w")->target, "gas");
  ASSERT_NE(b.find("escape"), nullptr);
  EXPECT_EQ(b.find("escape")->kind, Binding::Kind::PressButton);
  EXPECT_EQ(b.find("escape")->target, "/HUD/Pause");
  ASSERT_NE(b.find("pad:a"), nullptr);
  EXPECT_EQ(b.find("a"), nullptr);  // a pad button is not the key of the same name
}

// Each expected text is a fragment of the failure detail. "W" and "w" are different JSON names but
// the same key once case is ignored, hence "bound twice".
TEST(Bindings, ABadFileNamesTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"{", "b.json:1:2: not valid JSON"},
      {"", "b.json: is empty"},
      {"[]", "b.json: expects an object"},
      {R"({"key": {}})", "b.json: unknown entry 'key'"},
      {R"({"keys": []})", "b.json: keys: expects an object"},
      {R"({"keys": {"W": 3}})", "b.json: keys.W: expects a string"},
      {R"({"keys": {"W": "press:"}})", "b.json: keys.W: \"press:\" needs a button"},
      {R"({"keys": {"W": "go fast"}})", "b.json: keys.W: 'go fast' is not an action name"},
      {R"({"keys": {"W": "gas", "w": "brake"}})", "bound twice"},
      {R"({"pad": {"start": ""}})", "b.json: pad.start:"},
      {R"({"invertStickPitch": 1})", "invertStickPitch: expects true or false"},
      {"{\"keys\": {\"W\": \"g\xff\"}}", "b.json:1:"},  // not UTF-8: the place is named
      {R"({"keys": {"W": NaN}})", "not valid JSON"},
      {R"({"keys": {"W": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})", "keys.W: expects a string"},
      {R"({"keys": {"W": 1e999}})", "number overflow"},
  };
  for (const Case& c : cases) {
    const BindingsLoad r = parseBindings(c.json, "b.json");
    EXPECT_FALSE(r.ok()) << c.json;
    EXPECT_NE(r.failure().detail.find(c.error), std::string::npos) << c.json << " -> " << r.failure().message();
  }
}

TEST(Bindings, TheShippedFileLoadsAndAMissingOneIsNamed) {
  const BindingsLoad shipped = loadBindings(std::filesystem::path(TW_CONTENT_DIR) / "input" / "bindings.json");
  EXPECT_TRUE(shipped.ok()) << shipped.failure().message();
  const BindingsLoad missing = loadBindings("/nonexistent/bindings.json");
  ASSERT_FALSE(missing.ok());
  // The step tells a file that could not be read from one whose content was rejected.
  EXPECT_EQ(missing.failure().step, "read");
  EXPECT_NE(missing.failure().detail.find("/nonexistent/bindings.json: cannot be opened"), std::string::npos);
}

TEST(Bindings, UnknownKeyPadAndActionNamesAreSkippedOutLoudAndTheRestStillWorks) {
  BindingNames names;
  // The predicate receives the name as the file spells it: it accepts only "W" with a capital, yet
  // the entry is then found as "w".
  names.isKey = [](std::string_view k) { return k == "W" || k == "Space"; };
  names.isPadButton = [](std::string_view b) { return b == "a"; };
  const BindingsLoad r = parseBindings(
      R"({"keys": {"W": "gas", "Wq": "brake", "Space": "jump"}, "pad": {"a": "fire", "zz": "fire"}})", "b.json", names);
  // Skipped entries do not fail the load; they appear only in the warnings.
  ASSERT_TRUE(r.ok()) << r.failure().message();
  EXPECT_NE(r->bindings.find("w"), nullptr);
  EXPECT_NE(r->bindings.find("pad:a"), nullptr);
  for (const char* gone : {"wq", "space", "pad:zz"}) EXPECT_EQ(r->bindings.find(gone), nullptr) << gone;
  // The order is part of the check: Space comes before Wq although the file lists Wq first, and
  // keys come before pad buttons. Space is a known key here, so its warning is about the action
  // "jump".
  const std::vector<std::string> expected = {"b.json: keys.Space: unknown action 'jump'; entry skipped",
                                             "b.json: keys.Wq: unknown key name 'Wq'; entry skipped",
                                             "b.json: pad.zz: unknown pad button name 'zz'; entry skipped"};
  EXPECT_EQ(r->warnings, expected);
}

}  // namespace
}  // namespace tw

// Scene and template files with bad input: each class of damage is one line naming the file, the
// object and what was expected, and the scene is refused whole while the game stays where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/core/json_text.h"
#include "tests/runtime/core/temp_content.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::test {
namespace {

// Writes scene and template files into a temporary content folder, loads them through the world or
// the JSON reader, and checks the failure text and the state left behind. The main test starts
// each case from the good scene Home, then loads a damaged Bad and expects to be still in Home.
// The others check which step of reading failed, how paths treat siblings with one name, and how
// template errors show their chain. Files have to be written before the load that needs them,
// since the loader reads them from disk.
class SceneLoaderTest : public TempContentTest {
 protected:
  // The base constructor has already made both folders and the world. Home is the scene to fall
  // back on, and crate is the template that Twins copies.
  SceneLoaderTest() {
    write("scenes/Home.json", R"({"objects":[{"name":"Home","components":[{"type":"Recorder"}]}]})");
    write("templates/crate.json", R"({"objects":[{"name":"Crate","components":[{"type":"Recorder","label":"c"}]}]})");
  }
};

// Takes the text between the array's brackets, commas included, and does not check it: scene("3")
// gives {"objects":[3]}, which is valid JSON but no valid scene.
std::string scene(const std::string& objects) { return R"({"objects":[)" + objects + "]}"; }

TEST_F(SceneLoaderTest, EveryClassOfBadInputIsOneLineAndTheGameStaysWhereItWas) {
  // 10u << 20 is 10,485,760 characters. Together with the size check in the loop, this shows that
  // an error does not quote a huge name in full.
  const std::string tenMegabytes(10u << 20, 'x');
  std::string deepArray = "0";
  for (int i = 0; i < 100000; ++i) deepArray = "[" + deepArray;  // closed below
  // As many closing brackets as opening ones, so the text is valid JSON. The refusal must come
  // from the field's type, after the parser has coped with 100,000 levels.
  deepArray += std::string(100000, ']');
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty file", "", "is empty"},
      {"not JSON", "objects: []", "1:1: not valid JSON"},
      {"NaN", scene(R"({"name":"A","position":[NaN,0,0]})"), "Bad.json:1:"},
      {"Infinity", scene(R"({"name":"A","position":[Infinity,0,0]})"), "not valid JSON"},
      {"a top level that is no object", "[1,2]", "expects an object with an \"objects\" array"},
      {"objects that are no array", R"({"objects":{}})", "expects an object with an \"objects\" array"},
      {"an object that is a number", scene("3"), "a child entry is not an object"},
      {"a name of the wrong type", scene(R"({"name":["A"]})"), "\"name\" expects a string, got array"},
      {"components of the wrong type", scene(R"({"name":"A","components":{}})"), "\"components\" expects an array"},
      {"a field of the wrong type", scene(R"({"name":"A","components":[{"type":"Recorder","label":[]}]})"),
       "field 'label' expects a string"},
      {"a huge number", scene(R"({"name":"A","components":[{"type":"Ticker","gameTicks":1e300}]})"),
       "field 'gameTicks' expects an integer"},
      {"a number beyond a double", scene(R"({"name":"A","scale":[1e400,1,1]})"), "number overflow"},
      {"a position far outside the world", scene(R"({"name":"A","position":[0,-3e7,0]})"), "metres from the origin"},
      {"deep nesting of children", [] {
         std::string s = R"({"name":"L"})";
         // Wraps the leaf 200 times, giving 201 nested objects, far past the limit of 64.
         for (int i = 0; i < 200; ++i) s = R"({"name":"n","children":[)" + s + "]}";
         return scene(s);
       }(),
       "nested deeper than 64 levels"},
      {"deep nesting inside a value", scene(R"({"name":"A","components":[{"type":"Recorder","label":)" + deepArray + "}]}"),
       "field 'label' expects a string"},
      {"a 10 MB name", scene(R"({"name":")" + tenMegabytes + R"("})"), "a name longer than 256 characters"},
      {"a missing template", scene(R"({"name":"A","template":"nowhere"})"), "template 'nowhere': "},
      {"a template outside its folder", scene(R"({"name":"A","template":"../scenes/Home"})"),
       "must be folder/name segments without '.', '..'"},
      {"an absolute template path", scene(R"({"name":"A","template":"/etc/passwd"})"), "template '/etc/passwd'"},
      {"an unknown component type", scene(R"({"name":"A","components":[{"type":"Teleporter"}]})"),
       "unknown component 'Teleporter'"},
      {"a component without a type", scene(R"({"name":"A","components":[{"label":"x"}]})"), "needs a \"type\""},
      {"a reference to nothing", scene(R"({"name":"A","components":[{"type":"Recorder","target":"/Ghost"}]})"),
       "no object at '/Ghost'"},
      {"invalid UTF-8", scene("{\"name\":\"A\xff\"}"), "not valid JSON"},
      {"a set on a missing child", scene(R"({"name":"A","set":{"Nope:Recorder.label":"x"}})"), "no such child"},
  };
  for (const Case& c : cases) {
    // Loaded again for each case, so that every one starts from the same scene and a leftover of
    // the previous case cannot hide a failure.
    ASSERT_THAT(world_->loadSceneNow("Home"), Succeeded());
    // Overwrites the previous case's file under the same name, so the loader has to read the disk
    // again each time.
    write("scenes/Bad.json", c.text);
    const Result<void> loaded = world_->loadSceneNow("Bad");
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    // Only the first 300 characters are printed, in case an error does carry a huge input.
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err.substr(0, 300);
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << c.what << ": names the file";
    EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": one line";
    EXPECT_LT(err.size(), 1000u) << c.what << ": short enough to read";
    // Refused whole: the game is still in the scene it was in, with all of it.
    EXPECT_EQ(world_->activeScene().name(), "Home") << c.what;
    // The name alone could survive a half-finished switch; finding the object shows that the
    // scene's contents are still there.
    EXPECT_NE(world_->findPath("/Home"), nullptr) << c.what;
  }
}

// A failed read names its step, so a caller can tell a file it could not read from one it read
// and could not parse; the detail names the file (and the place, for a parse).
TEST_F(SceneLoaderTest, AJsonFileThatFailsNamesTheStepThatFailedAndTheFile) {
  // On the second line the stray comma is the 15th character, after two spaces, "objects", the
  // colon, a space and the bracket, hence 2:15.
  write("scenes/Bad.json", "{\n  \"objects\": [,]\n}");
  // Whitespace can be read but holds no document, so it fails in the parse step, unlike a missing
  // file or a folder.
  write("scenes/Blank.json", " \n ");
  std::filesystem::create_directories(dir_ / "scenes" / "Dir.json");
  struct Case {
    const char* file;
    std::string_view step;
    const char* detail;
  } cases[] = {
      {"scenes/Missing.json", kReadStep, "Missing.json: cannot be opened (No such file or directory)"},
      {"scenes/Dir.json", kReadStep, "Dir.json: is not a regular file"},
      {"scenes/Blank.json", kParseStep, "Blank.json: is empty"},
      {"scenes/Bad.json", kParseStep, "Bad.json:2:15: not valid JSON"},
  };
  for (const Case& c : cases) {
    const Result<Json> doc = readJsonFile(dir_ / c.file);
    ASSERT_FALSE(doc.ok()) << c.file;
    // The step is compared exactly, as callers may branch on it, while the detail is only searched
    // because it begins with the temporary path.
    EXPECT_EQ(doc.failure().step, c.step) << c.file;
    EXPECT_NE(doc.failure().detail.find(c.detail), std::string::npos) << doc.failure().detail;
  }
  write("scenes/Good.json", R"({"objects":[]})");
  const Result<Json> good = readJsonFile(dir_ / "scenes/Good.json");
  ASSERT_TRUE(good.ok()) << good.failure().message();
  // A good file must also deliver its document, not just report success.
  EXPECT_TRUE(good->contains("objects"));
}

TEST_F(SceneLoaderTest, SameNamedSiblingsAreLegalAndPathsFindTheFirst) {
  // Copies of one template share its name; that is not an error.
  write("scenes/Twins.json", scene(R"({"name":"T","template":"crate"},{"name":"T","template":"crate","position":[5,0,0]})"));
  ASSERT_THAT(world_->loadSceneNow("Twins"), Succeeded());
  EXPECT_EQ(world_->activeScene().roots().size(), 2u);
  // Both roots answer to /T, and the path must give the first one, so the second copy can be
  // reached only through the list of roots.
  EXPECT_EQ(world_->findPath("/T"), world_->activeScene().roots()[0].get());
}

TEST_F(SceneLoaderTest, BadTemplatesAreNamedWithTheirChain) {
  // In broken the text ends after 12 characters, so the error points at column 13, one past the
  // end.
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  } cases[] = {
      {"empty", "", "empty.json: is empty"},
      {"broken", "{\"objects\":[", "broken.json:1:13: not valid JSON"},
      {"rootless", R"({"objects":[]})", "a template needs one root object"},
      {"outer", R"({"objects":[{"name":"O","template":"inner"}]})", "templates include each other: outer -> inner -> outer"},
      {"inner", R"({"objects":[{"name":"I","template":"outer"}]})", "templates include each other"},
  };
  // All files are written before any is loaded, because outer and inner name each other and the
  // loop shows only when both exist.
  for (const Case& c : cases) write(std::string("templates/") + c.name + ".json", c.text);
  for (const Case& c : cases) {
    // The chain starts at the template asked for. Loading outer has already gone through inner and
    // failed, yet asking for inner afterwards must report the loop again.
    const Result<Object*> found = world_->loadTemplate(c.name);
    ASSERT_FALSE(found.ok()) << c.name;
    const std::string& why = found.failure().detail;
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.name << ": " << why;
  }
}

}  // namespace
}  // namespace tw::test

// Reading one language file: what is kept, and that every rejected entry names file and key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kits/localization/language_table.h"

namespace tw::loc {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Feeds short JSON texts to parseLanguageTable, and a path that does not exist to
// loadLanguageTable, to check two levels of error. A bad entry is listed in `problems` while the
// rest of the table is kept; a text that cannot be used as a whole gives a result that is not ok()
// and has a failure instead. The table may be read only after ok(), hence the ASSERTs before each
// use.
TEST(LanguageTable, KeepsGoodEntriesAndReportsEachBadOneWithFileAndKey) {
  const TableLoad load = parseLanguageTable(R"({
    "Play": "Jugar",
    "Count": 3,
    "Nothing": null,
    "Nested": {"a": "b"},
    "Flag": true,
    "List": ["x"],
    "Blank": "",
    "Exit": "Salir"
  })", "es.json");

  ASSERT_TRUE(load.ok()) << load.failure().message();
  EXPECT_EQ(load->table, (LanguageTable{{"Exit", "Salir"}, {"Play", "Jugar"}}));
  ASSERT_EQ(load->problems.size(), 6u);
  for (const char* key : {"Count", "Nothing", "Nested", "Flag", "List", "Blank"}) {
    // The quotes make the match cover the whole key. Six problems in total and one found for each
    // of the six keys means that none is reported twice.
    const std::string quoted = std::string("\"") + key + "\"";
    EXPECT_THAT(load->problems, testing::Contains(AllOf(HasSubstr("es.json"), HasSubstr(quoted))))
        << key;
  }
}

TEST(LanguageTable, KeyWrittenTwiceIsReportedAndTheLaterTextKept) {
  const TableLoad load = parseLanguageTable(R"({"OK": "Vale", "OK": "Aceptar"})", "es.json");
  ASSERT_TRUE(load.ok());
  // A repeated key is a problem but not a loss: the last text wins.
  EXPECT_EQ(load->table.at("OK"), "Aceptar");
  EXPECT_THAT(load->problems, ElementsAre(AllOf(HasSubstr("es.json"), HasSubstr("\"OK\""))));
}

TEST(LanguageTable, FileThatIsNotAnObjectIsSkippedWhole) {
  struct Case {
    const char* json;
    const char* expected;  // part of the error
  };
  // Valid JSON of the wrong kind is named by its type, while broken text is reported as a parse
  // error.
  const Case cases[] = {
      {R"(["Play", "Jugar"])", "array"},
      {R"("Play")", "string"},
      {"42", "number"},
      {"", "parse"},
      {R"({"Play": "Jugar",)", "parse"},
      {"{\"Play\": \"\xff\xfe\"}", "parse"},  // not UTF-8
      {R"({"Play": 1e999})", "number overflow"},    // out of a double's range: crashed the start once
  };
  for (const Case& c : cases) {
    const TableLoad load = parseLanguageTable(c.json, "ko.json");
    ASSERT_FALSE(load.ok()) << c.json;
    EXPECT_THAT(load.failure().message(), AllOf(HasSubstr("ko.json"), HasSubstr(c.expected))) << c.json;
  }
}

TEST(LanguageTable, MissingFileNamesThePath) {
  const auto path = std::filesystem::temp_directory_path() / "tw_no_such_language.json";
  const TableLoad load = loadLanguageTable(path);
  ASSERT_FALSE(load.ok());
  // A failure keeps the step that went wrong apart from its detail.
  EXPECT_EQ(load.failure().step, "read");
  EXPECT_THAT(load.failure().detail, AllOf(HasSubstr("open"), HasSubstr(path.string())));
}

}  // namespace
}  // namespace tw::loc

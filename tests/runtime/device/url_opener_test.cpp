// External pages: only the configured https addresses reach the launcher; everything else is
// refused and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/device/url_opener.h"

namespace tw::device {
namespace {

// Two entries must load and two must be dropped: a plain http address and a value that is not a
// string.
const char* kConfig = R"({"links": {
  "rate": "https://store.example/app/treadwing",
  "privacy": "https://treadwing.example/privacy",
  "bad": "http://treadwing.example/plain",
  "number": 7
}})";

// The launcher given to the opener only appends the address to launched and reports success, so no
// page opens and each test can read exactly what would have been passed on.
struct Opener : ::testing::Test {
  Opener() {
    load = parseLinkConfig(kConfig, "links.json");
    opener = std::make_unique<UrlOpener>(log, load.config, [this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  Log log;
  LinkConfigLoad load;
  std::vector<std::string> launched;
  // Declared after launched, so it is destroyed first: its callback writes to that vector through
  // the captured this pointer.
  std::unique_ptr<UrlOpener> opener;
};

TEST_F(Opener, TheConfigurationKeepsOnlyHttpsAddressesAndNamesWhatItDropped) {
  EXPECT_EQ(load.config.links.size(), 2u);
  // An assertion, because the lines below index both problems.
  ASSERT_EQ(load.problems.size(), 2u);
  EXPECT_NE(load.problems[0].find("links.bad"), std::string::npos);
  EXPECT_NE(load.problems[1].find("links.number"), std::string::npos);
}

// Taking the opened pages also clears them: two successes give two entries, the unconfigured name
// adds none, and a second take is empty.
TEST_F(Opener, OpensAConfiguredPageByNameOrByItsExactAddress) {
  EXPECT_TRUE(opener->openLink("privacy"));
  EXPECT_TRUE(opener->open("https://store.example/app/treadwing"));
  EXPECT_FALSE(opener->openLink("developer"));  // not configured here
  EXPECT_EQ(launched, (std::vector<std::string>{"https://treadwing.example/privacy", "https://store.example/app/treadwing"}));
  EXPECT_EQ(opener->takeOpened().size(), 2u);
  EXPECT_TRUE(opener->takeOpened().empty());
}

TEST_F(Opener, RefusesAndLogsEverythingElse) {
  // Begins with a configured address, as several cases below do, so comparing prefixes would
  // wrongly accept it.
  const std::string longUrl = "https://treadwing.example/privacy?" + std::string(10 * 1024, 'a');
  const std::string cases[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http://treadwing.example/privacy",
      std::string("https://treadwing.example/privacy\n--new-window"),
      std::string("https://treadwing.example/priv\x01" "acy"),
      longUrl,
      "https://treadwing.example/privacy ",
      "https://user@treadwing.example/privacy",
      "https://treadwing.example/other",  // https, but not a configured page
      "",
  };
  for (const std::string& url : cases) {
    SCOPED_TRACE(url.substr(0, 60));
    // Emptied before each attempt, so the single line expected afterwards belongs to this address
    // alone.
    log.drain();
    EXPECT_FALSE(opener->open(url));
    const std::vector<std::string> lines = log.drain();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines.back();
    EXPECT_NE(line.find("refused"), std::string::npos) << line;
    // The log line never carries a control character or the whole 10 kB.
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
    // The long address has over 10,000 characters, so staying below 400 shows that it was
    // shortened for the log.
    EXPECT_LT(line.size(), 400u);
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(opener->takeOpened().empty());
}

}  // namespace
}  // namespace tw::device

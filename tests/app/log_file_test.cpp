// The log file keeps the last few runs beside the current one and drops older ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/log_file.h"

namespace tw::app {
namespace {

std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogFile, EachRunStartsAFreshFileAndKeepsTheLastFewAsNumberedOnes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw_log_file_test";
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "state" / "game.log";  // the directory is made on the way
  for (int run = 1; run <= 5; ++run) {
    auto log = LogFile::open(file, /*keep=*/3);
    ASSERT_TRUE(log) << log.failure().message();
    (*log)->write("run " + std::to_string(run));
  }
  EXPECT_EQ(contents(file), "run 5\n");
  EXPECT_EQ(contents(dir / "state" / "game.log.1"), "run 4\n");
  EXPECT_EQ(contents(dir / "state" / "game.log.3"), "run 2\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "state" / "game.log.4"));

  // A directory that cannot be made is reported, not thrown.
  auto refused = LogFile::open(file / "below_a_file" / "x.log", 3);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().step, "create directory");
  EXPECT_NE(refused.failure().detail.find("below_a_file"), std::string::npos) << refused.failure().message();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::app

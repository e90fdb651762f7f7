// The run's log: every line is kept and reaches the sink (the log file), but the terminal gets
// only what a player or developer must see there: warnings and errors, not the chatter of info
// lines (the ad managers' banners, a number per hit).
#include <gtest/gtest.h>

#include "runtime/core/log.h"

namespace tw {
namespace {

TEST(Log, TheTerminalGetsWarningsAndErrorsTheSinkEverything) {
  Log log;
  log.setEcho(true);
  std::vector<std::string> sunk;
  log.setSink([&](const std::string& line) { sunk.push_back(line); });
  testing::internal::CaptureStderr();
  log.info("**********************\n**********************\nInterstitial loaded");
  log.info("24");
  log.warning("key bindings: unknown key");
  log.error("preferences could not be opened");
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal, "warning: key bindings: unknown key\nerror: preferences could not be opened\n");
  EXPECT_EQ(sunk.size(), 4u);
  EXPECT_EQ(sunk[1], "24");
  EXPECT_EQ(log.drain().size(), 4u);
}

}  // namespace
}  // namespace tw

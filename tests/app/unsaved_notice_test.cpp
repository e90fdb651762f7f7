// The notice that progress cannot be saved speaks the player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "kits/localization/localization.h"

namespace tw::app {
namespace {

TEST(UnsavedNotice, IsShownInTheLanguageOnScreenAndFollowsAChangeOfLanguage) {
  // A data directory that is a plain file: the store cannot be opened, as on a read-only disk
  // (a directory's permissions would not stop a test run as root).
  const std::filesystem::path blocked = std::filesystem::temp_directory_path() / "tw_unsaved_notice_not_a_dir";
  std::ofstream(blocked) << "a file, not a directory";
  RunOptions o;
  o.headless = true;
  o.scene.clear();
  o.dataDir = blocked;
  GameApp app(o);
  auto* kit = app.world().service<loc::Localization>();
  ASSERT_NE(kit, nullptr);
  auto inTable = [&](std::string_view culture) { return kit->table(culture)->find(GameApp::kProgressNotSavedKey)->second; };
  EXPECT_EQ(app.notice(), inTable("en-GB"));

  // The menu starts in the stored language, and the notice says it in that language. Each value
  // is kept for the run, and each write answers that it was not saved: never ok for a value the
  // end of the run will lose.
  for (const auto& [stored, culture] : {std::pair{4, "ja"}, std::pair{7, "ar-EG"}}) {
    for (const std::string& line : {std::string("prefs set LanguageDefault 100"), "prefs set Localize_Language " + std::to_string(stored)}) {
      const std::optional<console::Result> r = app.console().execute(line);
      ASSERT_TRUE(r.has_value());
      EXPECT_FALSE(r->ok) << line;
      EXPECT_NE(r->error.find("not saved: the preferences could not be opened"), std::string::npos) << r->error;
    }
    ASSERT_TRUE(app.console().execute("load Splash")->ok);
    EXPECT_EQ(app.notice(), inTable(culture)) << culture;
    EXPECT_NE(app.notice(), inTable("en-GB"));
  }
  // It lasts ten seconds.
  ASSERT_TRUE(app.console().execute("wait 11")->ok);
  EXPECT_EQ(app.notice(), "");
  std::filesystem::remove(blocked);
}

}  // namespace
}  // namespace tw::app

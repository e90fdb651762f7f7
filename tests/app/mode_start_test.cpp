// Starting a mode scene from the command line stores what the mode choice would have stored.
#include <gtest/gtest.h>

#include "app/mode_start.h"
#include "runtime/prefs/prefs_store.h"

namespace tw::app {
namespace {

TEST(ModeStart, StoresTheModeTheSceneNeedsAndSaysWhatWillPlay) {
  const struct {
    const char* scene;
    int parkingPlace, selectLevelBefore;
    int careerMode, selectLevelAfter;  // -1: the key is left unwritten
    const char* said;                  // a piece of the sentence; "" for none at all
  } cases[] = {
      {"CareerMode", 1, 0, 1, 0, "playing level 1"},
      {"CareerMode", 30, 0, 1, 0, "playing level 30"},
      {"CareerMode", 0, 0, 1, 1, "opens on the level select"},  // never chosen
      {"CareerMode", 31, 0, 1, 1, "opens on the level select"},
      {"CareerMode", 4, 1, 1, 1, "opens on the level select"},  // asked for already
      {"Main", 7, 1, 0, 0, "free-mode button"},
      {"TestTrack", 7, 1, -1, 1, ""},
      {"", 7, 1, -1, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " with ParkingPlace " << c.parkingPlace);
    prefs::PrefsStore store = prefs::PrefsStore::inMemory();
    store.setInt("ParkingPlace", c.parkingPlace);
    store.setInt("SelectLevelClick", c.selectLevelBefore);
    const std::string said = prepareModeStart(store, c.scene);
    EXPECT_EQ(store.getInt("CareerMode", -1), c.careerMode);
    EXPECT_EQ(store.getInt("SelectLevelClick"), c.selectLevelAfter);
    EXPECT_EQ(store.getInt("ParkingPlace"), c.parkingPlace);
    if (*c.said == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_NE(said.find(std::string("--scene ") + c.scene), std::string::npos) << said;
    }
  }
}

}  // namespace
}  // namespace tw::app

#pragma once
// What the game is called and where it keeps its things. Decided here, once, and handed down:
// the runtime opens whatever directories and titles it is given.
#include <filesystem>
#include <string_view>

namespace tw::app {

inline constexpr std::string_view kAppName = "Treadwing";  // window title, menu entry
inline constexpr std::string_view kAppId = "treadwing";    // executable, directories, log file

struct Places {
  std::filesystem::path data;    // saves: the preferences database
  std::filesystem::path config;  // settings, once the settings screen keeps any
  std::filesystem::path state;   // logs
  std::filesystem::path cache;   // what the game builds once and may rebuild (navigation meshes)
  std::filesystem::path logFile() const { return state.empty() ? state : state / "treadwing.log"; }
};

// The XDG base directories of this user, each with the game's own directory.
Places defaultPlaces();

}  // namespace tw::app

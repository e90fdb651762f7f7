#pragma once

#include <filesystem>

namespace tw::prefs {

// Where the game keeps its data: $XDG_DATA_HOME/treadwing/ when XDG_DATA_HOME is set and absolute,
// else $HOME/.local/share/treadwing/. Empty when neither is usable; open() then reports it.
[[nodiscard]] std::filesystem::path defaultDataDir();

// The same rule on given values (null means unset), so it can be checked without the environment.
[[nodiscard]] std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home);

}  // namespace tw::prefs

#pragma once
// Where the game's content is: an explicit --content wins; else beside the executable (an
// install's ../share/treadwing, or the source tree when it runs from its build directory), then
// under the install prefix it was built for. A failed search says where it looked.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

struct ContentPlaces {
  std::filesystem::path executable;         // this program, resolved
  std::filesystem::path buildDir;           // where it was built
  std::filesystem::path sourceContent;      // the source tree's content/
  std::filesystem::path installPrefix;      // CMAKE_INSTALL_PREFIX at build time
};

struct ContentSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::string> looked;  // "DIR (why)", in the order tried
  std::string error;                // empty when found
};

// A directory holding the scenes and the language tables.
bool isContentDir(const std::filesystem::path& dir);
ContentSearch findContent(const ContentPlaces& places, const std::optional<std::filesystem::path>& explicitDir);
// The places of this build and this process.
ContentPlaces thisBuildsPlaces(const char* argv0);

}  // namespace tw::app

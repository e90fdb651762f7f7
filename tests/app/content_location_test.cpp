// Finding the content: an explicit --content, the build's source tree, an install beside the
// executable, then the install prefix; a failed search says where it looked.
#include <gtest/gtest.h>

#include "app/content_location.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

// Two empty subdirectories are enough for the search to accept a directory as content; no files
// are needed.
void makeContent(const fs::path& dir) {
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "lang");
}

TEST(ContentLocation, SearchesInOrderAndNamesEveryPlaceItTried) {
  const fs::path root = fs::temp_directory_path() / "tw_content_location_test";
  // Clears what an earlier run left behind if it stopped before its own clean-up, since stale
  // directories would change which place is found.
  fs::remove_all(root);
  const fs::path source = root / "src" / "content", build = root / "build", prefix = root / "usr";
  const fs::path relocated = root / "opt" / "game";
  makeContent(source);
  makeContent(relocated / "share" / "treadwing");
  makeContent(prefix / "share" / "treadwing");
  fs::create_directories(build);
  fs::create_directories(relocated / "bin");
  // Has a bin but no share beside it, so an executable here must fall through to the prefix. The
  // executables themselves are never created; only their paths matter.
  fs::create_directories(root / "elsewhere" / "bin");
  makeContent(root / "mine");

  // An empty found means the search must fail. The last row shows that a bad explicit directory is
  // not skipped over: the same executable finds the source tree when no directory is given.
  const struct {
    const char* what;
    fs::path executable;
    std::optional<fs::path> explicitDir;
    std::optional<fs::path> found;
  } cases[] = {
      {"from its build directory: the source tree", build / "treadwing", std::nullopt, source},
      {"installed anywhere: beside the executable", relocated / "bin" / "treadwing", std::nullopt,
       relocated / "share" / "treadwing"},
      {"copied away: the install prefix", root / "elsewhere" / "bin" / "treadwing", std::nullopt,
       prefix / "share" / "treadwing"},
      {"--content wins", build / "treadwing", root / "mine", root / "mine"},
      {"--content that holds no content", build / "treadwing", root / "elsewhere", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ContentSearch s = findContent({c.executable, build, source, prefix}, c.explicitDir);
    // Must stop the test on a mismatch, because the check below dereferences s.found.
    ASSERT_EQ(s.found.has_value(), c.found.has_value()) << s.error;
    if (c.found) {
      // The expected path is resolved first, as the temporary directory may be reached through a
      // symbolic link.
      EXPECT_EQ(*s.found, fs::weakly_canonical(*c.found));
    }
  }

  // Nothing anywhere: the error lists each place with the reason it was tried.
  fs::remove_all(prefix);
  // The source tree still exists, but it does not count for an executable outside the build
  // directory.
  const ContentSearch none = findContent({root / "elsewhere" / "bin" / "treadwing", build, source, prefix}, std::nullopt);
  EXPECT_FALSE(none.found);
  EXPECT_NE(none.error.find((root / "elsewhere" / "share" / "treadwing").string() + " (beside the executable)"),
            std::string::npos)
      << none.error;
  EXPECT_NE(none.error.find((prefix / "share" / "treadwing").string() + " (the install prefix)"), std::string::npos)
      << none.error;
  EXPECT_NE(none.error.find("--content DIR"), std::string::npos);
  fs::remove_all(root);
}

}  // namespace
}  // namespace tw::app

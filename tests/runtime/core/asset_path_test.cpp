/*
 * Checks that assetPath joins root, folder, name and extension into one path, and refuses names
 * that are empty, absolute, contain dot segments or use odd separators.
 */
#include "runtime/core/asset_path.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

TEST(AssetPath, NamesPickFilesInsideTheirFolderOnly) {
  const AssetPathResult ok = assetPath("/c", "sounds", "ui/click 2", ".wav");
  ASSERT_TRUE(ok.ok()) << ok.failure().message();
  EXPECT_EQ(*ok, std::filesystem::path("/c/sounds/ui/click 2.wav"));
  for (const char* bad : {"", "../x", "a/../../x", "/etc/passwd", "a//b", "a/", "./a", "a\\b", "a:b"})
    EXPECT_FALSE(assetPath("/c", "sounds", bad, ".wav").ok()) << bad;
}

}  // namespace
}  // namespace tw::test

// The desktop icons: shrinking keeps colours true at transparent edges, and the committed theme
// icons are what the generator makes now.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/assetgen/pictures/desktop_icons.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {
namespace {

TEST(DesktopIcons, ShrinkingAveragesCoverageWithoutDarkeningTransparentEdges) {
  // 4 x 4: the left half opaque red, the right half fully transparent black.
  Image8 img{4, 4, std::vector<std::uint8_t>(64, 0)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) {
      std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * 4 + x) * 4];
      p[0] = 255, p[3] = 255;
    }
  const Image8 two = shrink(img, 2);
  EXPECT_EQ((std::vector<int>{two.rgba[0], two.rgba[1], two.rgba[2], two.rgba[3]}), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(two.rgba[7], 0);  // the right column stays transparent
  const Image8 one = shrink(img, 1);
  EXPECT_EQ((std::vector<int>{one.rgba[0], one.rgba[1], one.rgba[2], one.rgba[3]}), (std::vector<int>{255, 0, 0, 128}));
  // A size that does not divide the source: 3 x 3 from 4 x 4 still covers every source pixel once.
  const Image8 three = shrink(img, 3);
  EXPECT_EQ(three.rgba[0 * 4 + 3], 255);
  EXPECT_EQ(three.rgba[1 * 4 + 3], 128);  // the middle column straddles the edge
  EXPECT_EQ(three.rgba[1 * 4 + 0], 255);
}

TEST(DesktopIcons, CommittedThemeIconsAreCurrent) {
  const Image8 full = draw_app_icon().to_image();
  for (int size : kDesktopIconSizes) {
    SCOPED_TRACE(size);
    const auto png = encode_png(size == full.width ? full : shrink(full, size));
    ASSERT_TRUE(png.ok());
    const std::string n = std::to_string(size);
    std::ifstream in(std::filesystem::path(TW_SOURCE_DIR) / "packaging/icons/hicolor" / (n + "x" + n) / "apps" /
                         "org.treadwing.Treadwing.png",
                     std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(committed, *png) << "rerun: tw_assetgen --desktop-icons packaging/icons";
  }
}

}  // namespace
}  // namespace tw::assetgen

// Looping sounds and tiling textures must join without a visible or audible seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/content_catalogue.h"

namespace tw::assetgen {
namespace {

TEST(CrossfadeLoop, StartContinuesFromTheLastLoopFrame) {
  Sound s{1000, {}};
  for (int i = 0; i < 1300; ++i) s.samples.push_back(std::sin(0.0137f * i * i));  // a chirp: no natural period
  const Sound original = s;
  crossfade_loop(s, 1000);
  ASSERT_EQ(s.samples.size(), 1000u);
  EXPECT_FLOAT_EQ(s.samples.front(), original.samples[1000]);  // what was rendered right after frame 999
  EXPECT_FLOAT_EQ(s.samples.back(), original.samples[999]);
}

TEST(LoopingSounds, WrapFromLastToFirstFrameIsAnOrdinaryStep) {
  for (const SoundAsset& asset : sound_assets()) {
    if (!asset.loops) continue;
    SCOPED_TRACE(asset.name);
    const Sound s = asset.make();
    ASSERT_GT(s.samples.size(), 1000u);
    // Against a high percentile, not the maximum: one drum hit inside must not excuse a seam.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.samples.size(); ++i) steps.push_back(std::abs(s.samples[i] - s.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float rare_step = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), rare_step);
  }
}

// Mean colour difference between two rows or columns of pixels.
double mean_difference(const Image8& img, bool columns, int a, int b) {
  const int n = columns ? img.height : img.width;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const int pa = columns ? (i * img.width + a) : (a * img.width + i);
    const int pb = columns ? (i * img.width + b) : (b * img.width + i);
    for (int ch = 0; ch < 3; ++ch) sum += std::abs(img.rgba[pa * 4 + ch] - img.rgba[pb * 4 + ch]);
  }
  return sum / (3.0 * n);
}

TEST(TilingTextures, OppositeEdgesMeetLikeNeighbouringTexels) {
  struct Case {
    const char* name;
    bool tiles_across;  // road markings only repeat along the road
  };
  for (const Case& c : {Case{"asphalt", true}, Case{"road_lines", false}, Case{"facade", true},
                        Case{"grass", true}, Case{"water", true}}) {
    SCOPED_TRACE(c.name);
    Image8 img;
    for (const PictureAsset& asset : picture_assets())
      if (asset.name == c.name) img = asset.draw().to_image();
    ASSERT_GT(img.width, 2);
    for (bool columns : {true, false}) {
      if (columns && !c.tiles_across) continue;
      const int last = (columns ? img.width : img.height) - 1;
      double inside = 0;
      for (int i = 0; i < last; ++i) inside += mean_difference(img, columns, i, i + 1);
      inside /= last;
      EXPECT_LE(mean_difference(img, columns, last, 0), 2.0 * inside + 1.0) << (columns ? "left/right" : "top/bottom");
    }
  }
}

}  // namespace
}  // namespace tw::assetgen

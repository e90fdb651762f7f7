#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/game_app.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::app {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Distinct colours in a rectangle, at a coarse step: a blank or flat area has very few.
  std::size_t colours(int x0, int y0, int x1, int y1) const {
    std::set<uint32_t> seen;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
        seen.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      }
    return seen.size();
  }
};

Picture load(const std::filesystem::path& file) {
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &pic.width, &pic.height, &channels, 3);
  if (data) {
    pic.rgb.assign(data, data + static_cast<std::size_t>(pic.width * pic.height * 3));
    stbi_image_free(data);
  }
  return pic;
}

// A headless game on the test track, 30 frames in.
class Screenshot : public ::testing::Test {
 protected:
  static RunOptions headless() {
    RunOptions options;
    options.headless = true;
    options.memoryPrefs = true;
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(app.console().execute("load TestTrack")->ok);
    for (int i = 0; i < 30; ++i) app.runFrame();
  }
  // A picture that could not be taken because this machine offers no GL context: a skip.
  static bool noContext(const Result<void>& shot) {
    return !shot && shot.failure().detail.find("no offscreen GL context") != std::string::npos;
  }
  GameApp app{headless()};
};

// The game renders the test track with its car, the driving panel and a line of text in each of
// the seven languages, through the same path a window uses, and saves it.
TEST_F(Screenshot, TheTestTrackWithItsPanelAndSevenLanguagesIsDrawn) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "treadwing_screenshot_test.png";
  std::filesystem::remove(file);
  const uint64_t frame = app.world().time().frame;
  const Result<void> shot = app.screenshot(file);
  if (noContext(shot)) GTEST_SKIP() << shot.failure().detail;
  ASSERT_THAT(shot, Succeeded());
  // The picture is of the frame that ran last: a screenshot runs none of its own.
  EXPECT_EQ(app.world().time().frame, frame);

  const Picture pic = load(file);
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);
  // Not blank: the 3D view is shaded and textured.
  EXPECT_GT(pic.colours(0, 0, pic.width, pic.height), 500u);
  // The language panel (top left) holds text: many shades where glyphs are anti-aliased.
  EXPECT_GT(pic.colours(30, 90, 460, 420), 40u);
  std::filesystem::remove(file);
}

// A browser page shows none of the frames one console call runs: they run undrawn, as the same
// game frames, and only the state the call leaves is drawn, once.
TEST(UnseenFrames, RunUndrawnAndTheStateTheyLeaveIsDrawnOnce) {
  RunOptions options;
  options.headless = true;
  options.memoryPrefs = true;
  options.scene = "";
  GameApp drawn(options);
  GameApp plain(options);  // no picture at all: the frames the world runs without one
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "treadwing_unseen_test.png";
  // The first picture opens the context; with no scene nothing is drawn but the clear colour.
  const Result<void> opened = drawn.screenshot(file);
  if (!opened && opened.failure().detail.find("no offscreen GL context") != std::string::npos)
    GTEST_SKIP() << opened.failure().detail;
  ASSERT_THAT(opened, Succeeded());
  Presenter& canvas = *drawn.presenter();
  EXPECT_EQ(canvas.renderer().stats().instances, 0);

  canvas.beginUnseenFrames();
  for (GameApp* app : {&drawn, &plain}) {
    ASSERT_TRUE(app->console().execute("load TestTrack")->ok);
    ASSERT_TRUE(app->console().execute("frames 30")->ok);
  }
  // Nothing drawn yet: the last picture is still the empty one.
  EXPECT_EQ(canvas.renderer().stats().instances, 0);
  canvas.endUnseenFrames();
  EXPECT_GT(canvas.renderer().stats().instances, 0);
  EXPECT_EQ(drawn.stateHash(), plain.stateHash());
  EXPECT_EQ(drawn.world().time().frame, plain.world().time().frame);

  // What the picture holds now is the track, without drawing it again.
  ASSERT_TRUE(canvas.screenshot(file).ok());
  const Picture pic = load(file);
  std::filesystem::remove(file);
  ASSERT_GT(pic.width, 0);
  EXPECT_GT(pic.colours(0, 0, pic.width, pic.height), 500u);
}

// The window has no depth buffer of its own (the 3D scene has one in the renderer's target), so a
// scene drawn at the window's full size must still go through the target: drawn straight into
// the window it would show far faces over near ones. The full-size picture and a half-size one
// scaled up differ only in sharpness.
TEST_F(Screenshot, TheSceneAtFullSizeIsOccludedAsAtHalfSize) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path half = dir / "treadwing_scale_half_test.png", full = dir / "treadwing_scale_full_test.png";
  // The first picture makes the offscreen context the render commands need.
  const Result<void> shot = app.screenshot(half);
  if (noContext(shot)) GTEST_SKIP() << shot.failure().detail;
  ASSERT_THAT(shot, Succeeded());
  ASSERT_TRUE(app.console().execute("renderscale 0.5")->ok);
  ASSERT_THAT(app.screenshot(half), Succeeded());
  ASSERT_TRUE(app.console().execute("renderscale 1")->ok);
  ASSERT_THAT(app.screenshot(full), Succeeded());

  const Picture a = load(half), b = load(full);
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  ASSERT_EQ(a.rgb.size(), b.rgb.size());
  double difference = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) difference += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  difference /= static_cast<double>(a.rgb.size());
  EXPECT_LT(difference, 4.0) << "mean difference per channel between the full-size and the half-size scene";
  std::filesystem::remove(half);
  std::filesystem::remove(full);
}

// Parts drawn from merged, pre-transformed meshes (as the browser build does) look as they do
// drawn one instance each: same placement, colour, lighting, texture tiling, shadows and culling,
// but for a level of rounding here and there. Both kinds: the meshes made in the frame for parts
// that have not rested yet (and their shadows), and the kept meshes of the cells once they have.
TEST_F(Screenshot, PartsFromMergedMeshesLookAsDrawnOneByOne) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path single = dir / "treadwing_batch_off_test.png",
                              moving = dir / "treadwing_batch_moving_test.png",
                              resting = dir / "treadwing_batch_resting_test.png";
  const Result<void> shot = app.screenshot(single);
  if (noContext(shot)) GTEST_SKIP() << shot.failure().detail;
  ASSERT_THAT(shot, Succeeded());
  Renderer& renderer = app.presenter()->renderer();
  ASSERT_TRUE(app.console().execute("renderbatching true")->ok);
  ASSERT_THAT(app.screenshot(moving), Succeeded());
  EXPECT_EQ(renderer.stats().staticBatches, 0);
  // The same state drawn again until everything has rested long enough to be kept merged.
  for (uint32_t i = 0; i <= StaticBatchPlan::kSettleFrames; ++i) app.presenter()->redraw();
  ASSERT_THAT(app.screenshot(resting), Succeeded());
  EXPECT_GT(renderer.stats().staticBatches, 0);

  const Picture a = load(single);
  ASSERT_FALSE(a.rgb.empty());
  for (const auto& file : {moving, resting}) {
    const Picture b = load(file);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
      int worst = 0;
      for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
      if (worst > 2) ++off;
    }
    // The track has no faces fighting for depth: apart from rounding the pictures agree (the
    // car's shadow alone is a few hundred pixels).
    EXPECT_LT(off, 100u) << file << ": " << off << " pixels differ by more than two levels";
    std::filesystem::remove(file);
  }
  std::filesystem::remove(single);
}

// A pass handed to the rasteriser in pieces (after every draw, at the extreme) is the same
// picture to the bit as the pass handed over whole.
TEST_F(Screenshot, APassHandedOverInPiecesIsTheSamePicture) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path whole = dir / "treadwing_handover_whole_test.png",
                              pieces = dir / "treadwing_handover_pieces_test.png";
  // The first picture makes the headless presenter the command needs.
  const Result<void> shot = app.screenshot(whole);
  if (noContext(shot)) GTEST_SKIP() << shot.failure().detail;
  ASSERT_THAT(shot, Succeeded());
  ASSERT_TRUE(app.console().execute("renderhandover 0")->ok);
  ASSERT_THAT(app.screenshot(whole), Succeeded());
  ASSERT_TRUE(app.console().execute("renderhandover 1")->ok);
  ASSERT_THAT(app.screenshot(pieces), Succeeded());
  const Picture a = load(whole), b = load(pieces);
  ASSERT_FALSE(a.rgb.empty());
  EXPECT_TRUE(a.rgb == b.rgb);
  std::filesystem::remove(whole);
  std::filesystem::remove(pieces);
}

}  // namespace
}  // namespace tw::app

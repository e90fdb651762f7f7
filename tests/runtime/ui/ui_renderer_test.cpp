#include <gtest/gtest.h>

#include <imgui.h>

#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_renderer.h"
#include "runtime/ui/ui_text.h"
#include "tests/runtime/ui/ui_test_scene.h"

namespace tw {
namespace {

// An ImGui context with the built-in font and a draw list, as the game has between NewFrame
// and Render, but with no renderer behind it.
class UiRendererTest : public ::testing::Test {
 protected:
  UiRendererTest() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // leave no imgui.ini in the working directory
    io.DisplaySize = {1280, 720};
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    ImGui::NewFrame();  // sets the shared full-screen clip rectangle text is clipped to
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list_->_ResetForNewFrame();
    list_->PushClipRectFullScreen();
    list_->PushTextureID(io.Fonts->TexID);
  }
  ~UiRendererTest() override {
    ImGui::EndFrame();
    list_.reset();
    ImGui::DestroyContext(context_);
  }

  UiDrawStats draw(UiRenderer& renderer) { return renderer.draw(s.world, *list_, s.viewport.size); }

  // The horizontal extent of the vertices written since `from`.
  std::pair<float, float> xExtent(int from) const {
    float lo = 1e9f, hi = -1e9f;
    for (int i = from; i < list_->VtxBuffer.Size; ++i) {
      lo = std::min(lo, list_->VtxBuffer[i].pos.x);
      hi = std::max(hi, list_->VtxBuffer[i].pos.x);
    }
    return {lo, hi};
  }

  test::UiTestScene s;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<ImDrawList> list_;
};

TEST_F(UiRendererTest, DrawsShownElementsAndAsksForTexturesByName) {
  Object& panel = s.world.createObject("Panel", s.hud);
  s.place(panel, {0, 0}, {400, 200}).object().addComponent<UiRawImage>().texture.name = "planegreen";
  Object& hidden = s.world.createObject("Hidden", &panel);
  s.place(hidden, {0, 0}, {10, 10}).object().addComponent<UiRawImage>();
  hidden.setActive(false);
  s.button("Pause", {500, 300}, {80, 80});
  Object& label = s.world.createObject("Count", s.hud);
  s.place(label, {0, 300}, {200, 40}).object().addComponent<UiText>().setText("05/09");

  std::vector<std::string> asked;
  int fakeTexture = 0;
  UiRenderer renderer({[&](std::string_view name) -> ImTextureID {
    asked.emplace_back(name);
    return &fakeTexture;
  }});
  const UiDrawStats stats = draw(renderer);
  EXPECT_EQ(stats.images, 1);
  EXPECT_EQ(stats.rects, 1);  // the button: no texture, plain colour
  EXPECT_EQ(stats.texts, 1);
  EXPECT_EQ(asked, std::vector<std::string>{"planegreen"});
}

TEST_F(UiRendererTest, FillCutsTheImageFromTheLeft) {
  Object& bar = s.world.createObject("Loading", s.hud);
  s.place(bar, {0, 0}, {400, 20});  // screen x 440..840
  UiImage& img = bar.addComponent<UiImage>();
  img.setFillAmount(0.25f);
  UiRenderer renderer;
  const int from = list_->VtxBuffer.Size;
  draw(renderer);
  const auto [lo, hi] = xExtent(from);
  EXPECT_NEAR(lo, 440.0f, 1.0f);
  EXPECT_NEAR(hi, 540.0f, 1.0f);
  img.setFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0.0f);
  img.setFillAmount(3.0f);
  EXPECT_EQ(img.fillAmount(), 1.0f);
}

TEST_F(UiRendererTest, RightToLeftTextAlignsToTheRightEdge) {
  Object& o = s.world.createObject("Caption", s.hud);
  s.place(o, {0, 0}, {600, 40});  // screen x 340..940
  UiText& t = o.addComponent<UiText>();
  t.alignment = UiTextAlign::Left;
  t.fontSize = 20;
  UiRenderer renderer;

  t.setText("Score");
  int from = list_->VtxBuffer.Size;
  draw(renderer);
  auto [lo, hi] = xExtent(from);
  EXPECT_NEAR(lo, 340.0f, 2.0f);
  EXPECT_LT(hi, 640.0f);

  t.setText("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");  // Arabic: reads from the right
  ASSERT_TRUE(t.shaped().rightToLeft);
  from = list_->VtxBuffer.Size;
  draw(renderer);
  std::tie(lo, hi) = xExtent(from);
  EXPECT_NEAR(hi, 940.0f, 4.0f);  // the last glyph's advance is wider than its ink
  EXPECT_GT(lo, 640.0f);
}

// In a mirrored menu a text laid to the left goes to the right, and a bar fills from the right.
TEST_F(UiRendererTest, AMirroredMenuAlignsTextsAndFillsBarsFromTheOtherSide) {
  s.hud->getComponent<Canvas>()->mirrorRightToLeft = true;
  s.viewport.rightToLeft = true;
  Object& caption = s.world.createObject("Caption", s.hud);
  s.place(caption, {0, 100}, {600, 40});  // screen x 340..940, centred: the same mirrored
  UiText& t = caption.addComponent<UiText>();
  t.alignment = UiTextAlign::Left;
  t.fontSize = 20;
  t.setText("Score");
  Object& bar = s.world.createObject("Loading", s.hud);
  s.place(bar, {0, 0}, {400, 20});  // screen x 440..840
  bar.addComponent<UiImage>().setFillAmount(0.25f);
  caption.setActive(false);
  UiRenderer renderer;

  int from = list_->VtxBuffer.Size;
  draw(renderer);
  auto [lo, hi] = xExtent(from);
  EXPECT_NEAR(lo, 740.0f, 1.0f);
  EXPECT_NEAR(hi, 840.0f, 1.0f);

  caption.setActive(true);
  bar.setActive(false);
  from = list_->VtxBuffer.Size;
  draw(renderer);
  std::tie(lo, hi) = xExtent(from);
  EXPECT_NEAR(hi, 940.0f, 2.0f);
  EXPECT_GT(lo, 640.0f);
}

}  // namespace
}  // namespace tw

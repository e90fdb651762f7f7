#pragma once
// What the SDK puts on screen: the full-screen advertisement (a house card drawn by the game,
// a countdown and a close button) and the banner strips. It lives on a persistent object of its
// own, built by the SDK the first time it is needed, so it survives scene loads like the ad.
#include <string>

#include "runtime/core/world.h"

namespace tw {
class Button;
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::ads {

enum class AdKind;
enum class AdPosition;

class AdOverlay : public Component {
 public:
  static constexpr const char* kObjectName = "AdsOverlay";
  static constexpr int kScreenSortOrder = 1000;  // above every panel of the game
  static constexpr int kBannerSortOrder = -100;  // below the HUD, so no button is covered

  // Builds the overlay object with its children in the persistent scene.
  static AdOverlay& create(World& world);

  // The full-screen ad: shown with a card, countdown text and whether close works yet.
  void showScreen(AdKind kind, uint64_t showNumber);
  void hideScreen();
  void setCountdown(AdKind kind, double secondsLeft);
  void showBanner(AdPosition position, bool shown, const std::string& caption);

  // Button handlers.
  void CloseClick();
  void BannerClick(int position);  // 0 top, 1 bottom

  Object* screen() const { return screen_.get(); }
  Object* banner(AdPosition position) const;

 private:
  Ref<Object> screen_, bannerTop_, bannerBottom_;
  Ref<UiRawImage> card_;
  Ref<UiText> countdown_, caption_, headline_;
  Ref<Button> close_;
};

// House cards the overlay cycles through: the game's own tanks and modes.
struct HouseCard {
  const char* texture;
  const char* headline;
};
HouseCard houseCardFor(AdKind kind, uint64_t showNumber);

}  // namespace tw::ads

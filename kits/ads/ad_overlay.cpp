/*
 * Builds the advertisement screen and the two banner strips, then switches them on and off and
 * fills in their texts. create makes a root object kept across scene loads, hangs three inactive
 * canvases under it and stores references to the parts that change later. The show, hide and
 * countdown methods work on those references and skip a part that is gone. Clicks travel the other
 * way: the buttons name CloseClick or BannerClick on the root, and these pass the request to the
 * AdsSdk system without changing the display themselves.
 */
#include "kits/ads/ad_overlay.h"

#include <cmath>

#include "kits/ads/ads_sdk.h"
#include "kits/localization/localization.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"

namespace tw::ads {

namespace {

// The overlay's own words in the language on screen; English where the run has no texts.
std::string said(World& w, std::string_view key, std::string_view english) {
  auto* texts = w.system<loc::Localization>();
  std::string s = texts ? texts->text(key) : std::string();
  // A lookup that comes back empty, or as the key itself, counts as a missing translation and
  // gives the English words.
  return s.empty() || s == key ? std::string(english) : s;
}

// "Close in {n}": the table's sentence with the count where the language puts it.
std::string withCount(std::string sentence, int n) {
  // Only the first {n} is replaced, and a sentence without it stays as it is: "Close in {n}" with
  // 5 becomes "Close in 5".
  if (const auto at = sentence.find("{n}"); at != std::string::npos) sentence.replace(at, 3, std::to_string(n));
  return sentence;
}

UiRect& place(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.size = size;
  r.pivot = pivot;
  r.setAnchoredPosition(position);
  return r;
}

// The text gets a child object of its own, anchored from corner to corner of the parent, so only
// the parent needs a position and size.
UiText& label(World& w, Object& parent, const std::string& name, const std::string& text, float size, Vec4 colour) {
  Object& o = w.createObject(name, &parent);
  place(o, {0, 0}, {1, 1}, {0, 0});
  UiText& t = o.addComponent<UiText>();
  t.fontSize = size;
  t.color = colour;
  t.setText(text);
  return t;
}

// The click target is given by name: the owner must carry the AdOverlay component, and renaming a
// handler means changing the string passed in here. No UiRect is added, so the caller places the
// button.
Button& button(World& w, Object& parent, Object& owner, const std::string& name, const std::string& handler,
               std::optional<int> argument = {}) {
  Object& o = w.createObject(name, &parent);
  Button& b = o.addComponent<Button>();
  b.onClick = {&owner, "AdOverlay", handler, argument, {}};
  return b;
}

Object& canvas(World& w, Object& root, const std::string& name, int sortOrder) {
  Object& o = w.createObject(name, &root);
  o.addComponent<Canvas>().sortOrder = sortOrder;
  o.setActive(false);
  return o;
}

Object& bannerStrip(World& w, Object& root, Object& owner, const std::string& name, bool top) {
  Object& c = canvas(w, root, name, AdOverlay::kBannerSortOrder);
  // The 0 or 1 given here is what BannerClick turns back into Top or Bottom.
  Button& strip = button(w, c, owner, "Strip", "BannerClick", top ? 0 : 1);
  // Both anchors and the pivot sit on the same screen edge, so the 56-unit strip spans the width
  // and extends inwards from that edge.
  place(strip.object(), {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0, 56}, {0, 0}, {0.5f, top ? 1.0f : 0.0f});
  strip.texture.name = "ad_banner";
  strip.normalColor = {1, 1, 1, 0.92f};
  strip.pressedColor = {0.85f, 0.85f, 0.85f, 1};
  label(w, strip.object(), "Caption", "", 26, {1, 1, 1, 1});
  return c;
}

}  // namespace

// Odd show numbers get the tanks card and even ones the career card, so consecutive numbers
// alternate; a rewarded ad has the same card whatever the number.
HouseCard houseCardFor(AdKind kind, uint64_t showNumber) {
  if (kind == AdKind::Rewarded) return {"ad_card_fuel", "Watch to the end: fuel for the open road"};
  if (showNumber % 2) return {"ad_card_tanks", "Three tanks. One sky. Treadwing"};
  return {"ad_card_career", "Thirty levels of checkpoints over the city"};
}

AdOverlay& AdOverlay::create(World& w) {
  Object& root = w.createObject(kObjectName);
  w.keepAcrossLoads(root);
  AdOverlay& self = root.addComponent<AdOverlay>();

  Object& screen = canvas(w, root, "AdScreen", kScreenSortOrder);
  // The dark backdrop takes every press, so nothing below is touched; bound to nothing, it is
  // never the key focus.
  Object& shieldObject = w.createObject("Shield", &screen);
  Button& shield = shieldObject.addComponent<Button>();
  place(shieldObject, {0, 0}, {1, 1}, {0, 0});
  shield.normalColor = shield.pressedColor = {0.02f, 0.03f, 0.06f, 0.97f};

  Object& card = w.createObject("Card", &screen);
  place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {832, 468}, {0, 40});
  self.card_ = &card.addComponent<UiRawImage>();

  Object& tagLine = w.createObject("Sponsored", &screen);
  place(tagLine, {0, 1}, {0, 1}, {260, 44}, {150, -36});
  self.caption_ = &label(w, tagLine, "Text", "Advertisement", 24, {0.8f, 0.82f, 0.88f, 1});

  Object& headline = w.createObject("Headline", &screen);
  place(headline, {0.5f, 0}, {0.5f, 0}, {900, 50}, {0, 92});
  self.headline_ = &label(w, headline, "Text", "", 34, {1, 1, 1, 1});

  Object& count = w.createObject("Countdown", &screen);
  place(count, {0.5f, 0}, {0.5f, 0}, {700, 44}, {0, 40});
  self.countdown_ = &label(w, count, "Text", "", 30, {1, 0.85f, 0.3f, 1});

  Button& close = button(w, screen, root, "Close", "CloseClick");
  place(close.object(), {1, 1}, {1, 1}, {84, 84}, {-60, -56});
  close.normalColor = {0.9f, 0.9f, 0.92f, 0.95f};
  close.pressedColor = {1, 0.75f, 0.25f, 1};
  close.disabledColor = {0.35f, 0.35f, 0.4f, 0.6f};
  label(w, close.object(), "X", "X", 44, {0.05f, 0.05f, 0.08f, 1});
  self.close_ = &close;
  // Keys and the pad work the ad as they work a menu: Escape, or Enter on the focused X,
  // closes it once its countdown allows.
  screen.addComponent<UiMenu>().back = &close;

  self.screen_ = &screen;
  self.bannerTop_ = &bannerStrip(w, root, root, "AdBannerTop", true);
  self.bannerBottom_ = &bannerStrip(w, root, root, "AdBannerBottom", false);
  return self;
}

// The countdown line and the close button stay as the last setCountdown left them, so showing a
// screen goes together with a call to that method.
void AdOverlay::showScreen(AdKind kind, uint64_t showNumber) {
  const HouseCard card = houseCardFor(kind, showNumber);
  if (UiRawImage* c = card_.get()) c->texture.name = card.texture;
  if (UiText* t = headline_.get()) t->setText(card.headline);
  if (UiText* t = caption_.get())
    t->setText(kind == AdKind::Rewarded ? said(world(), "AdRewardedLabel", "Rewarded video")
                                        : said(world(), "AdLabel", "Advertisement"));
  if (Object* s = screen_.get()) s->setActive(true);
}

void AdOverlay::hideScreen() {
  if (Object* s = screen_.get()) s->setActive(false);
}

void AdOverlay::setCountdown(AdKind kind, double secondsLeft) {
  // Rounded up, so 4.2 seconds read as 5 and 0.1 as 1; the closing line appears and the button
  // starts to work only when no time is left.
  const int whole = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
  std::string line;
  World& w = world();
  if (kind == AdKind::Rewarded)
    line = whole > 0 ? withCount(said(w, "AdRewardIn", "Reward in {n}"), whole)
                     : said(w, "AdRewardEarned", "Reward earned - close with X");
  else
    line = whole > 0 ? withCount(said(w, "AdCloseIn", "Close in {n}"), whole) : said(w, "AdCloseNow", "Close with X");
  if (UiText* t = countdown_.get(); t && t->text() != line) t->setText(std::move(line));
  if (Button* b = close_.get()) b->interactable = whole == 0;
}

Object* AdOverlay::banner(AdPosition position) const {
  return position == AdPosition::Top ? bannerTop_.get() : bannerBottom_.get();
}

void AdOverlay::showBanner(AdPosition position, bool shown, const std::string& caption) {
  Object* b = banner(position);
  if (!b) return;
  if (b->activeSelf() != shown) b->setActive(shown);
  // Hiding leaves the old caption in place; a new one is written only when the strip is to be
  // shown.
  if (shown)
    if (auto* t = b->getComponentInChildren<UiText>()) t->setText(caption);
}

void AdOverlay::CloseClick() {
  if (auto* sdk = world().system<AdsSdk>()) (void)sdk->closeByViewer();
}

void AdOverlay::BannerClick(int position) {
  if (auto* sdk = world().system<AdsSdk>()) (void)sdk->clickBanner(position == 0 ? AdPosition::Top : AdPosition::Bottom);
}

}  // namespace tw::ads

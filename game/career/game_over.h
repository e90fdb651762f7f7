#pragma once
// The end of a career level: freezes the tank and the world, rates the run with one to three
// stars, keeps the best rating, fills the results panel and advances the level and the unlock.
#include <vector>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::game {

class GameOver : public Component {
 public:
  Ref<UiText> StarText;                // "3 x100="
  Ref<UiText> TotalStarText;           // "300"
  Ref<UiText> CoinCollectedText;       // "5 x10="
  Ref<UiText> TotalCoinCollectedText;  // "50"
  Ref<UiText> TotalText;               // "8="
  Ref<UiText> TotalScoreText;          // "350"
  Ref<Object> resultsPanel;            // "levelcompleted": the results panel
  int scoresecond = 0;                 // the rated time value of this run, s (|x| <= kMaxScore)
  int starscore = 0;                   // the level's star score, s (0..kMaxScore)
  int totalScore = 0;                  // points (0..kMaxScore)
  bool TimeOn = false;                 // the timer holds time left
  Ref<UiRawImage> starImage;           // "StarIMG": star picture on the results panel
  std::vector<TextureName> starPictures;  // "StarT": pictures for 1, 2, 3 stars

  // Far above any score or time a level gives, far below where the sums would overflow.
  static constexpr int kMaxScore = 1'000'000;

  void onStart() override;
  void gameover();
  void levelUpValueSet();
};

void registerGameOver(TypeRegistry& types);

// 3, 2 or 1 stars for a rated value x against star score s (smaller x is better).
int starRating(int starScore, int x);

}  // namespace tw::game

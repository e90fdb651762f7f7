#pragma once
// The end of a career level: freezes the tank and the world, rates the run with one to three
// stars, keeps the best rating, fills the results panel and advances the level and the unlock.
#include <vector>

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
  Ref<Object> levelcompleted;          // the results panel
  int scoresecond = 0;                 // the rated time value of this run
  int starscore = 0;                   // the level's star score
  int totalScore = 0;
  bool TimeOn = false;                 // the timer holds time left
  Ref<UiRawImage> StarIMG;             // star picture on the results panel
  std::vector<TextureName> StarT;      // pictures for 1, 2, 3 stars

  void onStart() override;
  void gameover();
  void levelUpValueSet();
};

// 3, 2 or 1 stars for a rated value x against star score s (smaller x is better).
int starRating(int starScore, int x);

}  // namespace tw::game

/*
 * Ends a career run. gameover takes the time and the checkpoint count from the CareerMode on the
 * same object, turns them into stars and points, stores the rating and fills the panel that
 * onStart had hidden. levelUpValueSet moves the saved level on, so it has to come after the
 * rating, which is filed under the level just played.
 */
#include "game/career/game_over.h"

#include "game/career/career_mode.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

using vehicle::CarController;

// Integer division rounds both limits down: for s = 250 they are 125 and 125 + 62 = 187, so 125
// earns three stars, 187 two and 188 one.
int starRating(int s, int x) {
  const int half = s / 2, quarter = s / 4;
  if (x <= half) return 3;
  if (x <= half + quarter) return 2;
  return 1;
}

void GameOver::onStart() {
  if (Object* p = resultsPanel.get()) p->setActive(false);
}

void GameOver::gameover() {
  World& w = world();
  if (Object* tank = w.findWithTag(tags::kPlayerCar))
    if (auto* car = tank->getComponent<CarController>()) car->isFlying = true;
  if (auto* audio = w.system<AudioSystem>()) audio->setListenerVolume(0.0f);
  if (BGSound* s = findSoundManager(w)) s->PlayAreaStop();

  auto* career = object().getComponent<CareerMode>();
  const int timeS = career ? career->TimeS : 0;
  const int collected = career ? career->CurrentCheckPoint : 0;
  // With TimeOn, more time left gives a smaller value and so a better rating: a star score of 120
  // with 30 s left gives 90, which is two stars. More seconds left than the star score makes it
  // negative, still three stars.
  scoresecond = TimeOn ? starscore - timeS : timeS;
  const int rating = starRating(starscore, scoresecond);

  const std::string levelKey = keys::starScoreKey(readPref(w, keys::kParkingPlace));
  // The level's own key only ever rises here, while kStars takes this run's rating even when it is
  // the poorer one.
  if (readPref(w, levelKey) < rating) writePref(w, levelKey, rating);
  writePref(w, keys::kStars, rating);

  const int stars = readPref(w, keys::kStars);
  if (UiRawImage* img = starImage.get())
    if (stars >= 1 && static_cast<std::size_t>(stars) <= starPictures.size()) img->texture = starPictures[static_cast<std::size_t>(stars - 1)];
  auto text = [](const Ref<UiText>& t, std::string s) {
    if (UiText* u = t.get()) u->setText(std::move(s));
  };
  text(StarText, std::to_string(stars) + " x100=");
  text(TotalStarText, std::to_string(stars * 100));
  text(CoinCollectedText, std::to_string(collected) + " x10=");
  text(TotalCoinCollectedText, std::to_string(collected * 10));
  text(TotalText, std::to_string(stars + collected) + "=");
  totalScore = stars * 100 + collected * 10;
  text(TotalScoreText, std::to_string(totalScore));
  if (Object* p = resultsPanel.get()) p->setActive(true);
  levelUpValueSet();
  // Game time stays stopped behind the panel; ChooseLevelClick sets the scale back to 1.
  w.setTimeScale(0.0);
}

// Each call moves the level on by one, and RetryClick counts on that when it subtracts one. The
// unlock grows only when the next level is beyond it: finishing level 4 with 4 unlocked gives 5
// and 5, replaying level 2 afterwards gives 3 and leaves 5.
void GameOver::levelUpValueSet() {
  World& w = world();
  const int level = readPref(w, keys::kParkingPlace);
  if (level == 30) return;  // the last level changes neither key
  writePref(w, keys::kParkingPlace, level + 1);
  if (level + 1 > readPref(w, keys::kUnlockLevel)) writePref(w, keys::kUnlockLevel, readPref(w, keys::kUnlockLevel) + 1);
}

void registerGameOver(TypeRegistry& types) {
  types.add<GameOver>("GameOver")
      .field("StarText", &GameOver::StarText)
      .field("TotalStarText", &GameOver::TotalStarText)
      .field("CoinCollectedText", &GameOver::CoinCollectedText)
      .field("TotalCoinCollectedText", &GameOver::TotalCoinCollectedText)
      .field("TotalText", &GameOver::TotalText)
      .field("TotalScoreText", &GameOver::TotalScoreText)
      .field("levelcompleted", &GameOver::resultsPanel)
      .field("scoresecond", &GameOver::scoresecond).range(-GameOver::kMaxScore, GameOver::kMaxScore)
      .field("starscore", &GameOver::starscore).range(0, GameOver::kMaxScore)
      .field("totalScore", &GameOver::totalScore).range(0, GameOver::kMaxScore)
      .field("TimeOn", &GameOver::TimeOn)
      .field("StarIMG", &GameOver::starImage)
      .field("StarT", &GameOver::starPictures)
      .handler("gameover", &GameOver::gameover)
      .handler("levelUpValueSet", &GameOver::levelUpValueSet);
}

}  // namespace tw::game

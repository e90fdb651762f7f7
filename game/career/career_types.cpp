/*
 * Describes the career scene's three component types to the reflection registry: the mode
 * controller, the checkpoint legend and the results component. Each entry pairs a text name with a
 * member, fields for data and handlers for methods that can be called by name. The included UI
 * headers supply types that career_mode.h only forward-declares.
 */
#include "game/career/career_mode.h"
#include "game/career/checkpoint_legend.h"
#include "game/career/game_over.h"
#include "runtime/anim/animation.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void registerCareerTypes(TypeRegistry& types) {
  // CareerMode is registered with InLevelMode as its base, matching the class declaration.
  auto career = types.add<CareerMode, InLevelMode>("CareerMode");
  // The shared helper receives the career's own fields as three callbacks, each adding one group
  // to the type it is given.
  registerInLevelFields(
      career,
      [](auto& t) { t.field("ChooseLevelCanvas", &CareerMode::ChooseLevelCanvas).field("TimesUpCanvas", &CareerMode::TimesUpCanvas); },
      [](auto& t) { t.field("PlayAreaCanvas", &CareerMode::PlayAreaCanvas).field("TargetCanvas", &CareerMode::TargetCanvas); },
      [](auto& t) {
        // LevelNo, LevelCP and TargetCP are registered although the code fills them at run time:
        // CheckPoints rebuilds LevelCP, and Levels sets the other two.
        t.field("CheckPointText", &CareerMode::CheckPointText)
            .field("TargetSentenceText", &CareerMode::TargetSentenceText)
            .field("LevelNumberText", &CareerMode::LevelNumberText)
            .field("LevelNo", &CareerMode::LevelNo)
            .field("StarImg", &CareerMode::StarImg)
            .field("StarSetImg", &CareerMode::StarSetImg)
            .field("LockImg", &CareerMode::LockImg)
            .field("LevelCheckPoints", &CareerMode::LevelCheckPoints)
            .field("LevelCP", &CareerMode::LevelCP)
            .field("CurrentCheckPoint", &CareerMode::CurrentCheckPoint)
            .field("TargetCP", &CareerMode::TargetCP);
      });
  // These are the career's own methods. The overrides for ABS, traction and drive type are
  // protected and reached through the base class, so they have no entry.
  career.handler("CheckPoints", &CareerMode::CheckPoints)
      .handler("Levels", &CareerMode::Levels)
      .handler("FindCheckPoints", &CareerMode::FindCheckPoints)
      .handler("ChangeTargetText", &CareerMode::ChangeTargetText)
      .handler("TargetOKClick", &CareerMode::TargetOKClick)
      .handler("setLockTexture", &CareerMode::setLockTexture)
      .handler("setStars", &CareerMode::setStars)
      .handler("LevelNumber", &CareerMode::LevelNumber)
      .handler("ChooseLevelClick", &CareerMode::ChooseLevelClick)
      .handler("ChooseLevelBack", &CareerMode::ChooseLevelBack)
      .handler("RetryClick", &CareerMode::RetryClick);
  // Only the scene references are registered; the legend's record of what it last drew is
  // internal.
  types.add<CheckpointLegend>("CheckpointLegend")
      .field("Career", &CheckpointLegend::Career)
      .field("Heading", &CheckpointLegend::Heading)
      .field("TargetEntries", &CheckpointLegend::TargetEntries)
      .field("CounterSymbols", &CheckpointLegend::CounterSymbols);
  // Values given to TimeOn and starscore in the scene last until CareerMode::Levels overwrites
  // them from the level's table row.
  types.add<GameOver>("GameOver")
      .field("StarText", &GameOver::StarText)
      .field("TotalStarText", &GameOver::TotalStarText)
      .field("CoinCollectedText", &GameOver::CoinCollectedText)
      .field("TotalCoinCollectedText", &GameOver::TotalCoinCollectedText)
      .field("TotalText", &GameOver::TotalText)
      .field("TotalScoreText", &GameOver::TotalScoreText)
      .field("levelcompleted", &GameOver::levelcompleted)
      .field("scoresecond", &GameOver::scoresecond)
      .field("starscore", &GameOver::starscore)
      .field("totalScore", &GameOver::totalScore)
      .field("TimeOn", &GameOver::TimeOn)
      .field("StarIMG", &GameOver::StarIMG)
      .field("StarT", &GameOver::StarT)
      .handler("gameover", &GameOver::gameover)
      .handler("levelUpValueSet", &GameOver::levelUpValueSet);
}

}  // namespace tw::game

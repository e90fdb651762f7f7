#pragma once
// Every preference key the game reads or writes, with its default. All values are signed 32-bit
// integers; a key never written reads as its default (0, except the two pacing keys).
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::game::keys {

struct Key {
  std::string_view name;
  int32_t defaultValue = 0;
};

// Career progress and flow.
inline constexpr Key kCareerFirstRun{"1234567"};  // 0 = career never started, 100 afterwards
inline constexpr Key kUnlockLevel{"unlockLevel"};  // highest unlocked level, 1..30
inline constexpr Key kParkingPlace{"ParkingPlace"};  // level the career scene starts, 1..30
inline constexpr std::string_view kStarScorePrefix = "StarScore";  // + level number: best rating 0..3
inline constexpr Key kStars{"Stars"};  // rating of the level completed last, 1..3
inline constexpr Key kSelectLevelClick{"SelectLevelClick"};  // 1 = open the career scene on its level select
inline constexpr Key kCareerMode{"CareerMode"};  // 1 = career, 0 = free roam
inline constexpr Key kHome{"Home"};  // written 1 when a run is left through OK; nothing reads it

// Vehicle, driving aids and free mode.
inline constexpr Key kUserCar{"UserCar"};  // index of the chosen tank in the scene's tank list
inline constexpr Key kAbs{"abs1"};  // ABS button state 0/1; 1 at every run start
inline constexpr Key kTraction{"tc0"};  // traction button state 0/1; 1 at every run start
inline constexpr Key kRearDrive{"rear0"};  // drive-train button state 0..2; 0 at every run start
inline constexpr Key kAutoDrive{"auto0"};  // drive-mode button state 0..2; 0 at every run start
inline constexpr Key kController{"Controller"};  // 0 steering wheel, 1 buttons, 2 tilt
inline constexpr Key kInputControllers{"Input_Controllers"};  // copy of "Controller"; nothing reads it
inline constexpr Key kFuel{"Fuel"};  // pending rewarded-video purpose: 0 none, 1 refuel, 2 double

// Sound, language, menu and advertising.
inline constexpr Key kMenuFirstRun{"FCheck"};  // 0 first run, 50 afterwards
inline constexpr Key kSound1{"sound1"};  // music switch: 0 on, 1 off
inline constexpr Key kSoundImage{"soundImage"};  // music state for every screen: 0 on, 1 off
inline constexpr Key kAllSound{"allSound"};  // 1 once the music switch was used
inline constexpr Key kSound2{"sound2"};  // 1 = effect sounds silent; never written by the game
inline constexpr Key kRate{"Rate"};  // presses of the rate-now button
inline constexpr Key kLanguage{"Localize_Language"};  // 1..7, see cultureForLanguage
inline constexpr Key kLanguageFirstRun{"LanguageDefault"};  // 0 first run, 100 afterwards
inline constexpr Key kInterstitialAdCount{"InterstitialAdCount", 0};
inline constexpr Key kInterstitialNextAdShow{"InterstitialNextAdShow", 1};
inline constexpr Key kCoins{"Coins"};  // sum of rewarded-video amounts

// "StarScore7" for level 7: decimal, no leading zeros.
inline std::string starScoreKey(int level) { return std::string(kStarScorePrefix) + std::to_string(level); }

// The culture code of a stored language value, or empty for a value outside 1..7.
inline std::string_view cultureForLanguage(int32_t value) {
  constexpr std::string_view codes[] = {"zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "es", "ar-EG"};
  return value >= 1 && value <= 7 ? codes[value - 1] : std::string_view();
}

}  // namespace tw::game::keys

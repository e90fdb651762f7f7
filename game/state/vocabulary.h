#pragma once
// Scene names, tags, layers and object names by which components find each other.
#include <string_view>

namespace tw::game {

namespace scenes {
inline constexpr std::string_view kSplash = "Splash";  // main menu
inline constexpr std::string_view kTankLoading = "Tank_Loading";
inline constexpr std::string_view kChooseTank = "ChooseTank";
inline constexpr std::string_view kChooseMode = "ChooseMode";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kCareerMode = "CareerMode";
inline constexpr std::string_view kMain = "Main";  // free roam
}  // namespace scenes

namespace tags {
inline constexpr std::string_view kPlayerCar = "PlayerCar";
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kCheckPoint = "CheckPoint";
inline constexpr std::string_view kRedCheckPoint = "RedCheckPoint";
inline constexpr std::string_view kGreenCheckPoint = "GreenCheckPoint";
inline constexpr std::string_view kYellowCheckPoint = "YellowCheckPoint";
inline constexpr std::string_view kBlueCheckPoint = "BlueCheckPoint";
inline constexpr std::string_view kPinkCheckPoint = "PinkCheckPoint";
inline constexpr std::string_view kAiTarget = "AI_R";
inline constexpr std::string_view kAiCar = "AICar";
inline constexpr std::string_view kBullet = "Bullet";
inline constexpr std::string_view kMissile = "Missile_Tag";
inline constexpr std::string_view kCity = "CITY";
inline constexpr std::string_view kBuilding = "Building";
inline constexpr std::string_view kFan = "FAN";
inline constexpr std::string_view kRoad = "Road";
inline constexpr std::string_view kMetal = "Meatal";  // spelled as the scenes spell it
inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kEnd = "END";
}  // namespace tags

namespace layers {
inline constexpr std::string_view kBike = "Bike";  // not ground for the motorbike's wheel rays
}

namespace names {
inline constexpr std::string_view kAdd = "Add";          // persistent: the ad manager
inline constexpr std::string_view kForSound = "forSound";  // persistent: the sound manager
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kLevelPrefix = "Level";  // + number: a career checkpoint group
}  // namespace names

}  // namespace tw::game

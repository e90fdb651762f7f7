#pragma once
// The player tank's gun and missiles. While FireC is on the gun fires one bullet from every
// barrel at most every 0.2 s of game time; each missile press fires one salvo (one missile per
// launch point) at most every 1.3 s. Missiles home on the AI body currently on screen, if any,
// and otherwise fly unguided under physics. Both cool-downs follow the game clock, so they
// stand still while the time scale is 0.
#include <vector>

#include "runtime/core/world.h"

namespace tw {
class MeshRenderer;
}

namespace tw::game {

class BGSound;

class weapons : public Component {
 public:
  // Scene references and tuning.
  std::vector<Ref<Object>> GunEnd_position;       // barrel ends; one bullet from each per shot
  Ref<Object> Missile;                            // the bullet template
  float ForceShoot = 8000.0f;                     // push given to each bullet
  Ref<Object> Muzzle;                             // gun muzzle flash template
  float MuzzleLifeTime = 0.2f;                    // seconds a gun or launch flash stays
  std::vector<Ref<Object>> Missile_End_Position;  // launch points; one missile from each per salvo
  Ref<Object> Missile_Object;                     // the missile template
  float Missile_Shoot = 3500.0f;                  // push given to an unguided missile
  Ref<Object> Missile_Muzzle;                     // launch flash template

  // Run-time state.
  bool FireC = false;              // continuous gun fire is on
  double nxt = 0.0;                // game time before which the gun may not fire again
  double Next = 0.0;               // game time before which no salvo may be fired again
  Ref<MeshRenderer> bodyRenderer;  // the current target candidate
  Ref<Object> Shoot_Target;        // the candidate's object while it is on screen
  Ref<BGSound> Sound;              // the sound manager on "forSound"

  // The weapons that started last: the selected tank's. Projectiles clear its target.
  struct ClassWide {
    weapons* instance = nullptr;
  };
  static weapons*& instance(World& w) { return w.classWide<ClassWide>().instance; }

  static constexpr double kShotInterval = 0.2;
  static constexpr double kSalvoInterval = 1.3;
  static constexpr double kFindInterval = 0.3;
  static constexpr const char* kTargetTag = "AI_R";
  // Cool-downs end on the frame that reaches them: twelve frames of 1/60 s add up to a hair
  // under 0.2 s in floating point, which must not push the shot to the thirteenth frame.
  static constexpr double kClockTolerance = 1e-9;

  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void Fire_On();
  void Fire_OFF();
  void Missile_Fire();
  void Fire_Bullet();
  void Fire_Missile();

 private:
  Routine FindAi();
  void findCandidate();
  Object* spawnFlash(const Ref<Object>& flash, const Transform& at);
};

void registerCombatTypes(TypeRegistry& types);

// Registers weapons with its fields and the fire handlers.
void registerWeaponsType(TypeRegistry& types);

}  // namespace tw::game

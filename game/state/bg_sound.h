#pragma once
// The game's music and effect sounds. It lives on the object "forSound", which survives scene
// loads, so menu music keeps playing from screen to screen; copies placed in later scenes
// remove themselves and the first manager stays for the whole run.
#include "runtime/audio/audio_source.h"
#include "runtime/core/world.h"

namespace tw::game {

class BGSound : public Component {
 public:
  // Audio sources, in the order the scene sets them.
  Ref<AudioSource> BackGroundSound;  // menu music
  Ref<AudioSource> PlayAreaSound;    // in-level music of both modes
  Ref<AudioSource> BTSound1;         // button click, variant 0
  Ref<AudioSource> BTSound2;         // button click, variant 1
  Ref<AudioSource> point;            // checkpoint collected
  Ref<AudioSource> missileSound;     // "missle_Sound": missile launch
  Ref<AudioSource> explodeSound;     // "Expode_Sound": explosion
  Ref<AudioSource> Fire_Sound;       // gun shot

  // The one live manager of the game.
  static BGSound* Instance(World& w) { return w.classWide<ClassWide>().instance.get(); }

  void onCreate() override;

  void bgPlay();
  void bgStop();
  void PlayAreaPlay();
  void PlayAreaStop();
  void PointCollect();
  void Fire_Gun();
  void missile_Fire_Sound();
  void Expode();
  // Click sound: silent while "sound2" is 1; the second variant for any non-zero `ran`.
  void BTEffect(int ran);

 private:
  static void play(const Ref<AudioSource>& s);
  static void stop(const Ref<AudioSource>& s);
  struct ClassWide {
    Ref<BGSound> instance;
  };
};

// The click-sound step shared by every screen: BTEffect(ran) of the manager on "forSound", if any.
void playClickSound(World& world, int ran);
// The sound manager on the object "forSound", or nullptr.
BGSound* findSoundManager(World& world);

void registerStateTypes(TypeRegistry& types);

}  // namespace tw::game

/*
 * Keeps one sound manager alive across scene loads and plays the game's music and effects through
 * it. The first copy created claims the class-wide instance slot, and later copies remove
 * themselves. Screens reach the manager through findSoundManager, which looks up the object by
 * name, and playClickSound does nothing when it is missing.
 */
#include "game/state/bg_sound.h"

#include "game/state/prefs.h"
#include "runtime/audio/audio_listener.h"
#include "game/state/vocabulary.h"

namespace tw::game {

void BGSound::onCreate() {
  // On the first copy the slot is empty, so creation goes on to claim it below. A later copy
  // returns before that and leaves the slot alone.
  if (BGSound* live = Instance(world()); live && live != this) {
    // A later copy: the first manager keeps playing. Its listener goes quiet at once, so the
    // frame before the removal never hears two.
    for (AudioListener* l : object().getComponents<AudioListener>()) l->setEnabled(false);
    world().destroy(object());
    return;
  }
  world().classWide<ClassWide>().instance = this;
  world().keepAcrossLoads(object());
}

void BGSound::play(const Ref<AudioSource>& s) {
  // A source left unset in the scene is skipped, so its sound is simply missing.
  if (AudioSource* a = s.get()) a->play();
}
void BGSound::stop(const Ref<AudioSource>& s) {
  if (AudioSource* a = s.get()) a->stop();
}

void BGSound::bgPlay() { play(BackGroundSound); }
void BGSound::bgStop() { stop(BackGroundSound); }
void BGSound::PlayAreaPlay() { play(PlayAreaSound); }
void BGSound::PlayAreaStop() { stop(PlayAreaSound); }
void BGSound::PointCollect() { play(point); }
void BGSound::Fire_Gun() { play(Fire_Sound); }
void BGSound::missile_Fire_Sound() { play(missileSound); }
void BGSound::Expode() { play(explodeSound); }

void BGSound::BTEffect(int ran) {
  // Read at each click, so a changed setting counts from the next press. Only clicks are gated
  // here; music and the other effects play regardless.
  if (readPref(world(), keys::kSound2) == 1) return;
  play(ran != 0 ? BTSound2 : BTSound1);
}

BGSound* findSoundManager(World& world) {
  Object* o = world.find(names::kForSound);
  return o ? o->getComponent<BGSound>() : nullptr;
}

void playClickSound(World& world, int ran) {
  if (BGSound* s = findSoundManager(world)) s->BTEffect(ran);
}

void registerStateTypes(TypeRegistry& types) {
  // Some registered names differ from their members, such as "missle_Sound" for missileSound.
  types.add<BGSound>("BGSound")
      .field("BackGroundSound", &BGSound::BackGroundSound)
      .field("PlayAreaSound", &BGSound::PlayAreaSound)
      .field("BTSound1", &BGSound::BTSound1)
      .field("BTSound2", &BGSound::BTSound2)
      .field("point", &BGSound::point)
      .field("missle_Sound", &BGSound::missileSound)
      .field("Expode_Sound", &BGSound::explodeSound)
      .field("Fire_Sound", &BGSound::Fire_Sound)
      .handler("bgPlay", &BGSound::bgPlay)
      .handler("bgStop", &BGSound::bgStop)
      .handler("PlayAreaPlay", &BGSound::PlayAreaPlay)
      .handler("PlayAreaStop", &BGSound::PlayAreaStop)
      .handler("PointCollect", &BGSound::PointCollect)
      .handler("Fire_Gun", &BGSound::Fire_Gun)
      .handler("missile_Fire_Sound", &BGSound::missile_Fire_Sound)
      .handler("Expode", &BGSound::Expode)
      .handler("BTEffect", &BGSound::BTEffect);
}

}  // namespace tw::game

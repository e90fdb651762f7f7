#include "game/combat/weapons.h"

#include "game/state/bg_sound.h"
#include "runtime/render/mesh_renderer.h"

namespace tw::game {

void weapons::onStart() {
  instance = this;
  findCandidate();
  startRoutine("FindAi", FindAi());
  Sound = findSoundManager(world());
}

void weapons::onDestroy() {
  if (instance == this) instance = nullptr;
}

void weapons::findCandidate() {
  Object* o = world().findWithTag(kTargetTag);
  bodyRenderer = o ? o->getComponent<MeshRenderer>() : nullptr;
}

Routine weapons::FindAi() {
  for (;;) {
    co_await waitSeconds(kFindInterval);
    findCandidate();
  }
}

void weapons::onFrame() {
  if (!Shoot_Target) findCandidate();
  const double now = time().gameTime;
  if (FireC && nxt <= now) {
    nxt = now + kShotInterval;
    Fire_Bullet();
  }
  MeshRenderer* r = bodyRenderer.get();
  Shoot_Target = r && r->isVisible() ? &r->object() : nullptr;
}

void weapons::Fire_On() { FireC = true; }
void weapons::Fire_OFF() { FireC = false; }

void weapons::Missile_Fire() {
  const double now = time().gameTime;
  if (Next > now) return;
  Next = now + kSalvoInterval;
  Fire_Missile();
}

void weapons::Fire_Bullet() {}
void weapons::Fire_Missile() {}

}  // namespace tw::game

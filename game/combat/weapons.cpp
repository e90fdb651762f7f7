/*
 * Picks a target for the player's tank and fires its gun and missiles. findCandidate chooses a
 * renderer, onFrame turns it into Shoot_Target while it is visible, and Fire_Missile hands that
 * target to each missile of the salvo. Handlers only switch FireC or ask for a salvo; the gun
 * itself fires from onFrame. Flashes and missiles come from the object pool, so their copies may
 * carry state from earlier use.
 */
#include "game/combat/weapons.h"

#include "game/combat/bullet.h"
#include "game/combat/missile_shoot.h"
#include "game/state/bg_sound.h"
#include "runtime/core/object_pool.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/render/mesh_renderer.h"

namespace tw::game {

void weapons::onStart() {
  instance(world()) = this;
  findCandidate();
  startRoutine("FindAi", FindAi());
  Sound = findSoundManager(world());
}

void weapons::onDestroy() {
  // Clears the entry only if it is still this one; weapons that started later keep their place.
  if (instance(world()) == this) instance(world()) = nullptr;
}

void weapons::findCandidate() {
  // With many AI bodies about, the lookup prefers one on screen (the nearest), else the first:
  // always taking the first would leave every other vehicle untargetable, since a frame without
  // a target looks the candidate up again before it tests visibility.
  MeshRenderer* first = nullptr;
  MeshRenderer* best = nullptr;
  float bestDistance = 0.0f;
  const Vec3 here = transform().position();
  // Walks the renderer index rather than the whole scene: this runs every frame without a
  // target. An object counts once, through its first renderer, in hierarchy order.
  for (MeshRenderer* r : world().componentsOfType<MeshRenderer>()) {
    const Object* o = &r->object();
    if (o->tag() != kTargetTag || !o->activeInHierarchy() || o->markedForRemoval()) continue;
    // Skips the further renderers of an object, so one with three meshes is weighed once.
    if (o->getComponent<MeshRenderer>() != r) continue;
    if (!first) first = r;
    if (!r->isVisible()) continue;
    const float d = glm::distance(here, o->transform().position());
    // bestDistance means nothing until best is set, hence the first test. On equal distances the
    // earlier one stays.
    if (!best || d < bestDistance) best = r, bestDistance = d;
  }
  bodyRenderer = best ? best : first;
}

Routine weapons::FindAi() {
  for (;;) {
    // Waits first, since onStart has just done a lookup. These repeats let a nearer vehicle take
    // over while the present target is still on screen, when onFrame does not search.
    co_await waitSeconds(kFindInterval);
    findCandidate();
  }
}

void weapons::onFrame() {
  // A missile hit clears Shoot_Target, which makes this search run before visibility is tested
  // again below.
  if (!Shoot_Target) findCandidate();
  const double now = time().gameTime;
  if (FireC && nxt <= now + kClockTolerance) {
    // Counts from now rather than from the old nxt, so a late frame earns no extra shots: with nxt
    // at 5.2 and a frame at 5.25, the next shot is due at 5.45.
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
  // An early press is dropped, not queued: after a salvo at 10.0 a press at 11.2 does nothing, and
  // one at 11.3 fires.
  if (Next > now + kClockTolerance) return;
  Next = now + kSalvoInterval;
  Fire_Missile();
}

Object* weapons::spawnFlash(const Ref<Object>& flash, const Transform& at) {
  const Object* original = flash.get();
  if (!original) return nullptr;
  ObjectPool& pool = ObjectPool::of(world());
  Object& copy = pool.take(*original, at.position(), at.rotation());
  // The return is booked at once, so callers need not keep the flash or clean it up.
  pool.giveBack(copy, MuzzleLifeTime);
  return &copy;
}

void weapons::Fire_Bullet() {
  for (const Ref<Object>& end : GunEnd_position) {
    Object* barrel = end.get();
    if (!barrel) continue;
    const Transform& at = barrel->transform();
    spawnFlash(Muzzle, at);
    shootBullet(world(), Missile.get(), at, ForceShoot, object());
    // Inside the loop, so two barrels ask for the sound twice per shot.
    if (BGSound* s = Sound.get()) s->Fire_Gun();
  }
}

void weapons::Fire_Missile() {
  for (const Ref<Object>& point : Missile_End_Position) {
    if (!point) continue;
    spawnFlash(Missile_Muzzle, point->transform());
    if (BGSound* s = Sound.get()) s->missile_Fire_Sound();
  }
  Object* target = Shoot_Target.get();
  world().log().info(target ? target->name() : std::string());
  const Object* original = Missile_Object.get();
  // Flashes and sounds have already played by now, and a salvo asked for through Missile_Fire has
  // used its cool-down, even without a missile template.
  if (!original) return;
  ObjectPool& pool = ObjectPool::of(world());
  for (const Ref<Object>& point : Missile_End_Position) {
    if (!point) continue;
    const Transform& at = point->transform();
    Object& missile = pool.take(*original, at.position(), at.rotation());
    // Written even when target is null, or a reused copy could still chase the target of its
    // earlier flight.
    if (auto* guidance = missile.getComponent<MissileShoot>()) guidance->Target_AI = target;
    if (target) continue;  // a guided missile steers and moves itself
    auto* body = missile.getComponent<Rigidbody>();
    // An unguided missile flies by physics alone, so it gets a body if its template has none.
    if (!body) body = &missile.addComponent<Rigidbody>();
    // A kinematic body would ignore the push below.
    body->isKinematic = false;
    body->useGravity = true;
    body->continuousCollision = true;
    body->addForce(Missile_Shoot * at.forward());
  }
}

// The pushes act for one physics step; nxt and Next are game times, the play's own state.
void registerWeaponsType(TypeRegistry& types) {
  // Fire_Bullet and Fire_Missile are handlers too; calling them by name skips the cool-downs,
  // which are kept in onFrame and Missile_Fire.
  types.add<weapons>("weapons")
      .field("GunEnd_position", &weapons::GunEnd_position)
      .field("Missile", &weapons::Missile)
      .field("ForceShoot", &weapons::ForceShoot).range(0, 1e7).unit("N")
      .field("Muzzle", &weapons::Muzzle)
      .field("MuzzleLifeTime", &weapons::MuzzleLifeTime).range(0, 60).unit("s")
      .field("Missile_End_Position", &weapons::Missile_End_Position)
      .field("Missile_Object", &weapons::Missile_Object)
      .field("Missile_Shoot", &weapons::Missile_Shoot).range(0, 1e7).unit("N")
      .field("Missile_Muzzle", &weapons::Missile_Muzzle)
      .field("FireC", &weapons::FireC)
      .field("nxt", &weapons::nxt).unit("s")
      .field("Next", &weapons::Next).unit("s")
      .field("bodyRenderer", &weapons::bodyRenderer)
      .field("Shoot_Target", &weapons::Shoot_Target)
      .field("Sound", &weapons::Sound)
      .handler("Fire_On", &weapons::Fire_On)
      .handler("Fire_OFF", &weapons::Fire_OFF)
      .handler("Missile_Fire", &weapons::Missile_Fire)
      .handler("Fire_Bullet", &weapons::Fire_Bullet)
      .handler("Fire_Missile", &weapons::Fire_Missile);
}

}  // namespace tw::game

/*
 * Turns the object toward the player's tank each frame while look is on. The tank is looked up
 * once, in onStart, so a later change of selection is not followed.
 */
#include "game/combat/look_player.h"

#include "game/combat/player_tank.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void LookPlayer::onStart() { Target_Player = playerTank(world()); }

void LookPlayer::onFrame() {
  const Object* target = Target_Player.get();
  if (!look || !target) return;
  const Vec3 to = target->transform().position() - transform().position();
  // Normalizing a vector of almost no length would give no usable direction.
  if (glm::length(to) < 1e-4f) return;
  transform().setRotation(math::lookRotation(glm::normalize(to), math::kUp));
}

void registerLookPlayerType(TypeRegistry& types) {
  types.add<LookPlayer>("LookPlayer").field("Target_Player", &LookPlayer::Target_Player).field("look", &LookPlayer::look);
}

}  // namespace tw::game

#include "game/vehicle/arrow.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"

namespace tw::game {

std::optional<std::string_view> arrowTagForLevel(int level) {
  const auto in = [level](std::initializer_list<int> set) { return std::find(set.begin(), set.end(), level) != set.end(); };
  // First matching row wins: 5 is plain, so only 6 and 7 reach the red range; 23 is green,
  // 24, 29 and 30 red, although each also counts a second colour.
  if (level <= 5 || in({10, 20, 21, 22, 25, 27, 28})) return tags::kCheckPoint;
  if (level <= 7 || in({12, 15, 24, 29, 30})) return tags::kRedCheckPoint;
  if (in({8, 9, 13, 17, 18, 23})) return tags::kGreenCheckPoint;
  if (in({11, 26})) return tags::kYellowCheckPoint;
  if (in({14})) return tags::kBlueCheckPoint;
  if (in({16, 19})) return tags::kPinkCheckPoint;
  return std::nullopt;
}

void Arrow::onFrame() {
  if (!lookat) return;
  if (const auto tag = arrowTagForLevel(readPref(world(), keys::kParkingPlace))) {
    target_.setTag(*tag);
    foo = target_.get(world());
  }
  Object* target = foo.get();
  if (!target) return;  // all of that colour collected: keep the last orientation
  const Vec3 to = target->transform().position() - transform().position();
  if (glm::dot(to, to) < 1e-8f) return;
  transform().setRotation(math::lookRotation(to));
}

void registerArrowType(TypeRegistry& types) {
  types.add<Arrow>("Arrow").field("lookat", &Arrow::lookat).field("foo", &Arrow::foo);
}

}  // namespace tw::game

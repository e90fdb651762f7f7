/*
 * Advances the career level's checkpoint counter and ends the level when the target is met. The
 * guards in countCheckpoint run first, so a failed one leaves the counter, the text and the level
 * untouched. After them the new count is stored before the text is written and before the results
 * handler is called.
 */
#include "game/vehicle/checkpoint_scoring.h"

#include <cstdio>

#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/checkpoint_colours.h"

namespace tw::game {
namespace {

// Resolves object paths written into reference fields (the counter's text object).
class WorldPaths : public RefResolver {
 public:
  explicit WorldPaths(World& w) : world_(w) {}
  Object* resolveObject(std::string_view path) const override { return world_.findPath(path); }

 private:
  World& world_;
};

// An unregistered field or a value that is not an integer reads as 0, so counting then starts from
// 0.
int readInt(Component& c, std::string_view field) {
  const FieldInfo* f = c.type().field(field);
  const Json v = f ? f->get(c) : Json();
  return v.is_number_integer() ? v.get<int>() : 0;
}

// The result of set is dropped on purpose: a missing field or a refused value leaves the component
// as it was.
void writeInt(World& w, Component& c, std::string_view field, int value) {
  if (const FieldInfo* f = c.type().field(field)) (void)f->set(c, Json(value), WorldPaths(w));
}

}  // namespace

std::string formatCounter(int current, int target) {
  char buf[32];
  // The width of 2 is a minimum, so 120 prints in full; two 32-bit numbers, the slash and the
  // terminator need at most 24 bytes.
  std::snprintf(buf, sizeof buf, "%02d/%02d", current, target);
  return buf;
}

void countCheckpoint(CarPlane& plane, std::string_view tag) {
  World& world = plane.world();
  if (plane.CareerModePlayArea != 1) return;
  Object* camera = world.findWithTag(tags::kMainCamera);
  if (!camera) return;
  Component* career = componentOfTypeName(*camera, "CareerMode");
  if (!career) return;
  if (!checkpointCounts(tag, readPref(world, keys::kParkingPlace))) return;

  const int current = readInt(*career, "CurrentCheckPoint") + 1;
  const int target = readInt(*career, "TargetCP");
  writeInt(world, *career, "CurrentCheckPoint", current);
  if (const FieldInfo* f = career->type().field("CheckPointText")) {
    const Json ref = f->get(*career);
    if (ref.is_string())
      if (Object* textObject = world.findPath(ref.get<std::string>()))
        if (Component* text = componentOfTypeName(*textObject, "UiText"))
          if (const FieldInfo* tf = text->type().field("text"))
            (void)tf->set(*text, Json(formatCounter(current, target)), WorldPaths(world));
  }
  // Equality fires only on the step that reaches the target: with a target of 9, the ninth
  // checkpoint calls the handler and a tenth would not.
  if (current == target)
    if (Component* results = componentOfTypeName(*camera, "GameOver"))
      world.callHandler(*results, "gameover");
}

}  // namespace tw::game

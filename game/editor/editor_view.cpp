#include "game/editor/editor_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/combat/ai_car.h"
#include "game/state/vocabulary.h"
#include "game/traffic/aifly.h"
#include "game/traffic/dravik_motorcycle_controller.h"
#include "game/vehicle/checkpoint_colours.h"
#include "game/vehicle/resetpoints.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"

namespace tw::game {
namespace {

constexpr float kWaypointTick = 1.5f;           // metres: the upright mark at each waypoint
constexpr float kLabelAbove = 3.5f;             // metres above a checkpoint's centre
constexpr float kCraftLineWithoutEnd = 200.0f;  // how far a line with no END volume ahead is drawn
constexpr float kTowardsDim = 0.55f;            // the vehicle-to-waypoint line, darker than its loop

// The colours of the six checkpoint tags, in kCheckpointTags order.
constexpr Vec4 kCheckpointColours[] = {{0.75f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.15f, 0.1f, 1.0f},
                                       {0.15f, 0.9f, 0.2f, 1.0f},  {1.0f, 0.88f, 0.1f, 1.0f},
                                       {0.15f, 0.35f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.8f, 1.0f}};
static_assert(std::size(kCheckpointColours) == kCheckpointTags.size());

Vec3 at(const Ref<Object>& o) { return o->transform().position(); }

// A waypoint loop: point to point and back to the first, an upright mark at every point, and a
// line from the vehicle to the waypoint it heads for. Vehicles sharing a loop draw it once.
void drawLoop(DebugLines& out, Vec4 colour, const Object* group, const std::vector<Ref<Object>>& path, int current,
              Vec3 vehicle, std::set<const Object*>& drawn) {
  out.color = colour;
  if (drawn.insert(group).second) {
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!path[i]) continue;
      out.line(at(path[i]), at(path[i]) + Vec3(0.0f, kWaypointTick, 0.0f));
      if (n > 1 && path[(i + 1) % n]) out.line(at(path[i]), at(path[(i + 1) % n]));
    }
  }
  if (current >= 0 && static_cast<std::size_t>(current) < path.size() && path[static_cast<std::size_t>(current)]) {
    out.color = Vec4(Vec3(colour) * kTowardsDim, 1.0f);
    out.line(vehicle, at(path[static_cast<std::size_t>(current)]));
  }
}

struct Box {
  const Transform* frame;
  Vec3 centre, size;  // in the object's local frame
};

// How far along the ray the box is entered (0 when the origin is inside), or nothing.
std::optional<float> rayEnters(const Box& box, Vec3 origin, Vec3 direction) {
  const Mat4 toLocal = glm::inverse(box.frame->localToWorld());
  const Vec3 o = Vec3(toLocal * Vec4(origin, 1.0f)) - box.centre;
  const Vec3 d = Vec3(toLocal * Vec4(direction, 0.0f));
  float near = 0.0f, far = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box.size[axis] * 0.5f;
    if (std::abs(d[axis]) < 1e-8f) {
      if (std::abs(o[axis]) > half) return std::nullopt;
      continue;
    }
    float t0 = (-half - o[axis]) / d[axis], t1 = (half - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  return near;  // the direction is a unit vector in the world: local t is world metres
}

std::vector<Box> endVolumes(World& world) {
  std::vector<Box> out;
  for (Object* o : world.findAllWithTag(tags::kEnd))
    for (BoxCollider* c : o->getComponents<BoxCollider>())
      if (c->enabled() && c->isTrigger()) out.push_back({&o->transform(), c->center, c->size});
  return out;
}

void drawCraft(World& world, DebugLines& out) {
  const std::vector<Box> ends = endVolumes(world);
  out.color = editor_colours::kEndVolume;
  for (const Box& b : ends)
    out.wireBox(b.frame->transformPoint(b.centre), b.size * 0.5f * b.frame->lossyScale(), b.frame->rotation());
  out.color = editor_colours::kCraftLine;
  for (const AIFLY* craft : world.findComponents<AIFLY>()) {
    const Vec3 start = craft->abc;
    const Vec3 heading = craft->transform().forward();
    float length = kCraftLineWithoutEnd;
    bool reaches = false;
    for (const Box& b : ends)
      if (const auto t = rayEnters(b, start, heading); t && (!reaches || *t < length)) {
        length = *t;
        reaches = true;
      }
    out.line(start, start + heading * length);
    out.line(start, start + Vec3(0.0f, kWaypointTick * 2.0f, 0.0f));  // where it comes back to
  }
}

float triggerRadius(const Object& o) {
  for (const SphereCollider* s : o.getComponents<SphereCollider>()) {
    const Vec3 scale = glm::abs(o.transform().lossyScale());
    return s->radius * std::max({scale.x, scale.y, scale.z});
  }
  return 0.0f;
}

// The checkpoints that stand now (in the career only the current level's group is active),
// numbered in scene order.
void drawCheckpoints(World& world, DebugLines& out) {
  int number = 0;
  world.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy() || o.markedForRemoval()) return true;
    const int colour = checkpointTagIndex(o.tag());
    if (colour < 0) return true;
    out.color = kCheckpointColours[colour];
    const Vec3 p = o.transform().position();
    if (const float r = triggerRadius(o); r > 0.0f) out.wireSphere(p, r);
    out.label(p + Vec3(0.0f, kLabelAbove, 0.0f), std::to_string(++number));
    return true;
  });
}

}  // namespace

void gatherEditorView(World& world, DebugLines& out) {
  for (Resetpoints* r : world.findComponents<Resetpoints>())
    if (r->enabled()) r->drawGizmos(out);
  std::set<const Object*> drawn;
  for (const AI_Car* car : world.findComponents<AI_Car>())
    drawLoop(out, editor_colours::kAiLoop, car->pathGroup.get(), car->path, car->currentWaypoint,
             car->transform().position(), drawn);
  for (const DravikMotorcycleController* bike : world.findComponents<DravikMotorcycleController>())
    drawLoop(out, editor_colours::kBikeLoop, bike->pathGroup.get(), bike->path, bike->currentWaypoint,
             bike->transform().position(), drawn);
  drawCraft(world, out);
  drawCheckpoints(world, out);
}

void EditorView::setOn(World& world, bool on) {
  on_ = on;
  lines_.clear();
  if (on_) gatherEditorView(world, lines_);
}

void EditorView::onRender(World& world) {
  lines_.clear();
  if (on_) gatherEditorView(world, lines_);
}

EditorView& installEditorView(World& world) {
  EditorView& view = world.addSystem(std::make_unique<EditorView>());
  world.setService<DebugLines>(&view.lines());
  return view;
}

}  // namespace tw::game

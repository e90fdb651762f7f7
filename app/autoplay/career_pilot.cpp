#include "app/autoplay/career_pilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/tour.h"
#include "game/career/level_table.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/checkpoint_colours.h"
#include "runtime/input/input_system.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/prefs/int_store.h"
#include "runtime/ui/ui_text.h"

namespace tw::app::autoplay {
namespace {

constexpr double kStuckSeconds = 3.0;   // this long without moving a metre: reset
constexpr double kNoProgressSeconds = 12.0;  // this long no nearer the checkpoint: reset
constexpr int kMaxResets = 12;
constexpr double kCountUpCap = 240.0;   // seconds a count-up level may take before it is "stuck"

bool active(World& w, const char* path) {
  Object* o = w.findPath(path);
  return o && o->activeInHierarchy();
}

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The checkpoints of the level that count toward its target and are still there.
std::vector<Object*> countedCheckpoints(World& w, int level) {
  std::vector<Object*> out;
  Object* group = w.findPath("/CheckPoints/Level" + std::to_string(level));
  if (!group) return out;
  for (const auto& c : group->children())
    if (c->activeInHierarchy() && !c->markedForRemoval() && game::checkpointCounts(c->tag(), level)) out.push_back(c.get());
  return out;
}

class Pilot {
 public:
  Pilot(GameApp& app, int level) : app_(app), w_(app.world()), level_(level) {}

  LevelRun play();

 private:
  void key(const char* name, bool down) { input().setKey(name, down); }
  InputState& input() { return w_.system<InputSystem>()->state(); }
  bool click(const char* path) { return app_.console().execute(std::string("click ") + path)->ok; }
  void drive(Object& tank, Vec3 target);
  // Air: the plane button when a high checkpoint lies ahead, the stick toward it, then down.
  // Returns false when the road should be driven instead.
  bool fly(Object& tank, Vec3 target, bool targetGone);
  void stick(Vec2 v) { input().setStick(v); }
  int counterValue();

  GameApp& app_;
  World& w_;
  int level_;
  std::vector<Vec3> path_;
  Vec3 pathTarget_{1e9f};
  int pathAge_ = 0;
  int reversing_ = 0;  // frames left backing away from what the tank ran into
  enum class Air { Ground, Deploying, Flying, Descending } air_ = Air::Ground;
  Object* airTarget_ = nullptr;
  std::optional<Vec3> runUp_;
  int airFrames_ = 0;
};

int Pilot::counterValue() {
  Object* o = w_.findPath("/PlayAreaCanvas/CounterPanel/CheckPointText");
  const UiText* t = o ? o->getComponent<UiText>() : nullptr;
  return t ? std::atoi(t->text().c_str()) : 0;
}

// Steers by the keys toward the next corner of the road path to `target`.
void Pilot::drive(Object& tank, Vec3 target) {
  const Vec3 pos = tank.transform().position();
  auto* nav = w_.system<NavMeshSystem>();
  if (nav && (flat(target, pathTarget_) > 0.5f || ++pathAge_ > 30)) {
    pathTarget_ = target;
    pathAge_ = 0;
    // Off the mesh (a pavement, a verge) the nearest road point is searched wider.
    auto from = nav->nearestPoint(pos, 6.0f), to = nav->nearestPoint(target, 8.0f);
    if (!from) from = nav->nearestPoint(pos, 20.0f);
    if (!to) to = nav->nearestPoint(target, 30.0f);
    std::vector<Vec3> path = from && to ? nav->findPath(*from, *to) : std::vector<Vec3>{};
    if (!path.empty() || flat(target, pathTarget_) > 0.5f) path_ = std::move(path);
  }
  Vec3 aim = target;
  for (const Vec3& corner : path_)
    if (flat(corner, pos) > 4.0f) {
      aim = corner;
      break;
    }
  if (!path_.empty() && flat(path_.back(), pos) < 4.0f) aim = target;

  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = glm::normalize(Vec2(fwd.x, fwd.z) + Vec2(1e-6f));
  const Vec2 d = glm::normalize(Vec2(aim.x - pos.x, aim.z - pos.z) + Vec2(1e-6f));
  const float cross = f.y * d.x - f.x * d.y;  // > 0: the aim is to the right
  const float dot = glm::dot(f, d);
  const auto* body = tank.getComponent<Rigidbody>();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  const float yawRate = body ? body->angularVelocity().y : 0.0f;  // > 0: turning right
  const float error = std::atan2(cross, dot);
  // The keys steer at full lock, so the turn is damped by the turn already under way: without
  // it the tank weaves and misses a ring of two metres.
  const float steer = error - 0.3f * yawRate;
  if (reversing_ > 0) {
    --reversing_;
    key("w", false);
    key("s", true);
    key("a", error > 0);
    key("d", error < 0);
    return;
  }
  key("d", steer > 0.04f);
  key("a", steer < -0.04f);
  // Slow for sharp turns and the last metres; full gas otherwise.
  const float toTarget = flat(target, pos);
  // Near the checkpoint the turning circle must be small enough to hit a ring of 2 m.
  const bool near = toTarget < 18.0f;
  const float limit = near ? (dot < 0.8f ? 3.0f : 7.0f) : dot < 0.5f ? 7.0f : dot < 0.9f ? 12.0f : toTarget < 35.0f ? 10.0f : 35.0f;
  key("w", speed < limit);
  key("s", speed > limit + 3.0f);
}

bool Pilot::fly(Object& tank, Vec3 target, bool targetGone) {
  const Vec3 pos = tank.transform().position();
  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 f = glm::normalize(Vec2(fwd.x, fwd.z) + Vec2(1e-6f));
  const Vec2 d = glm::normalize(Vec2(target.x - pos.x, target.z - pos.z) + Vec2(1e-6f));
  const float error = std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d));
  const float dist = flat(target, pos);
  ++airFrames_;
  switch (air_) {
    case Air::Ground:
      // Take off only with the checkpoint high, near and straight ahead.
      if (target.y < 4.0f || dist > 110.0f || dist < 45.0f || std::abs(error) > 0.2f) return false;
      if (!click("/HUD/PlaneButton")) return false;
      air_ = Air::Deploying;
      airFrames_ = 0;
      [[fallthrough]];
    case Air::Deploying:
      key("w", true);
      key("a", false);
      key("d", false);
      key("s", false);
      if (game::CarPlane::IsFlyCar) {
        air_ = Air::Flying;
        airFrames_ = 0;
      } else if (airFrames_ > 360) {
        air_ = Air::Ground;  // never got fast enough: drive on
        (void)click("/HUD/PlaneButton");
        return false;
      }
      return true;
    case Air::Flying: {
      key("w", false);
      const auto* body = tank.getComponent<Rigidbody>();
      const float climb = body ? body->velocity().y : 0.0f;
      const float pitch = std::clamp((target.y + 0.3f - pos.y) * 0.25f - climb * 0.08f, -1.0f, 1.0f);
      stick({std::clamp(error * 2.5f, -1.0f, 1.0f), pitch});
      // Collected, passed or given up: down to the road.
      if (targetGone || (dist < 6.0f && std::abs(error) > 1.2f) || airFrames_ > 900) {
        air_ = Air::Descending;
        airFrames_ = 0;
      }
      if (!game::CarPlane::IsFlyCar) air_ = Air::Descending;
      return true;
    }
    case Air::Descending:
      stick({0.0f, game::CarPlane::IsFlyCar ? -0.5f : 0.0f});
      if (!game::CarPlane::IsFlyCar) {
        stick({0.0f, 0.0f});
        air_ = Air::Ground;
        return false;
      }
      return true;
  }
  return false;
}

LevelRun Pilot::play() {
  LevelRun run;
  run.level = level_;
  const auto row = game::levelRow(level_);
  run.target = row ? row->targetCheckpoints : 0;
  run.timeLimit = row && row->timer == game::LevelTimer::CountDown ? row->timerStart : 0;
  auto& prefs = *w_.service<prefs::IntStore>();
  // Through the console, so a recording of the run keeps them.
  auto& c = app_.console();
  (void)c.execute("prefs set CareerMode 1");
  (void)c.execute("prefs set ParkingPlace " + std::to_string(level_));
  (void)c.execute("prefs set unlockLevel 30");
  if (!c.execute("load CareerMode")->ok || !click("/TargetCanvas/Panel/OK")) {
    run.result = "stuck";
    return run;
  }
  Object* tank = w_.findWithTag("PlayerCar");
  if (!tank) {
    run.result = "stuck";
    return run;
  }
  for (Object* c : countedCheckpoints(w_, level_)) run.checkpointsAt.push_back(c->transform().position());

  const double start = w_.time().gameTime;
  const uint64_t startFrame = w_.time().frame;
  const uint64_t maxFrames =
      static_cast<uint64_t>((run.timeLimit > 0 ? run.timeLimit + 40.0 : kCountUpCap + 10.0) * app_.options().fps);
  Vec3 last = tank->transform().position(), still = last;
  double stillSince = start;
  int stuckTries = 0;
  Object* progressTarget = nullptr;
  float bestDistance = 1e9f;
  double progressSince = start;
  std::vector<Ref<Object>> tour;
  while (true) {
    if (active(w_, "/LevelCompleted")) run.result = "completed";
    else if (active(w_, "/TimesUpCanvas")) run.result = "times up";
    else if (active(w_, "/HUD/GameOverPanel")) run.result = "water";
    const double now = w_.time().gameTime;
    if (run.result.empty() && (run.resets > kMaxResets || (run.timeLimit == 0 && now - start > kCountUpCap) ||
                               (run.timeLimit > 0 && now - start > run.timeLimit + 30.0)))
      run.result = "stuck";
    // Frames, not game time, bound the run: a panel that froze the clock would stop it forever.
    if (run.result.empty() && w_.time().frame - startFrame > maxFrames) run.result = "stuck";
    if (!run.result.empty()) break;
    // A broken propeller: the plane button froze the game on the repair alert. OK, then the
    // repair button, as a player would.
    if (active(w_, "/Repairalert")) {
      (void)click("/Repairalert/Panel/RepairOkButton");
      (void)click("/PlayAreaCanvas/RepairButton");
      air_ = Air::Ground;
      ++run.repairs;
    }

    tank = w_.findWithTag("PlayerCar");
    if (!tank) {
      run.result = "stuck";
      break;
    }
    const Vec3 pos = tank->transform().position();
    // The next checkpoint of the tour still there; a checkpoint gone (collected on the way)
    // drops out, and the tour is planned again from here when the next one is missed.
    Object* next = nullptr;
    while (!tour.empty() && !next) {
      Object* c = tour.front().get();
      if (c && c->activeInHierarchy() && !c->markedForRemoval()) next = c;
      else tour.erase(tour.begin());
    }
    if (!next) {
      const std::vector<Object*> left = countedCheckpoints(w_, level_);
      std::vector<Vec3> at;
      for (Object* c : left) at.push_back(c->transform().position());
      for (int i : planTour(pos, at)) tour.emplace_back(left[static_cast<std::size_t>(i)]);
      if (!tour.empty()) next = tour.front().get();
    }
    if (air_ != Air::Ground) {
      const bool gone = !airTarget_ || airTarget_ != next;
      if (!fly(*tank, airTarget_ && !gone ? airTarget_->transform().position() : pos, gone)) air_ = Air::Ground;
    } else if (next && fly(*tank, next->transform().position(), false)) {
      airTarget_ = next;
    } else if (next) {
      // A high checkpoint too near to take off for: first out to a run-up 70 m from it.
      const Vec3 goal = next->transform().position();
      if (goal.y >= 4.0f && flat(goal, pos) < 40.0f && !runUp_) {
        const Vec2 away = glm::normalize(Vec2(pos.x - goal.x, pos.z - goal.z) + Vec2(1e-6f));
        auto* nav = w_.system<NavMeshSystem>();
        if (nav) runUp_ = nav->nearestPoint(goal + Vec3(away.x, 0, away.y) * 70.0f, 30.0f);
      }
      if (runUp_ && (flat(*runUp_, pos) < 8.0f || goal.y < 4.0f)) runUp_.reset();
      drive(*tank, runUp_ ? *runUp_ : goal);
    }
    // Stuck: not a metre moved in a while, or no metre nearer the checkpoint in a longer while
    // (rocking against a wall moves without getting anywhere).
    const float toNext = next ? glm::distance(pos, next->transform().position()) : 0.0f;
    if (next != progressTarget || toNext < bestDistance - 2.0f) {
      progressTarget = next;
      bestDistance = toNext;
      progressSince = now;
    } else if (now - progressSince > kNoProgressSeconds) {
      if (click("/HUD/ResetButton")) ++run.resets;
      progressSince = now;
      bestDistance = 1e9f;
    }
    if (glm::distance(pos, still) > 1.0f) {
      still = pos;
      stillSince = now;
      stuckTries = 0;
    } else if (now - stillSince > kStuckSeconds) {
      // First back away and turn; if that does not free it, the reset button.
      if (stuckTries++ == 0) reversing_ = 90;
      else {
        if (click("/HUD/ResetButton")) ++run.resets;
        stuckTries = 0;
      }
      stillSince = now;
    }
    app_.runFrame();
    const Vec3 moved = tank->transform().position();
    const bool air = game::CarPlane::IsFlyCar;
    (air ? run.airMetres : run.roadMetres) += glm::distance(moved, last);
    last = moved;
    if (w_.time().frame % 15 == 0) run.route.push_back({moved, air});
  }
  for (const char* k : {"w", "a", "s", "d"}) key(k, false);
  run.timeUsed = w_.time().gameTime - start;
  run.checkpoints = counterValue();
  run.stars = run.result == "completed" ? prefs.getInt("StarScore" + std::to_string(level_), 0) : 0;
  return run;
}

}  // namespace

LevelRun playCareerLevel(GameApp& app, int level) { return Pilot(app, level).play(); }

}  // namespace tw::app::autoplay

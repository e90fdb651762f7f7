#include "app/autoplay/career_pilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/flight_steer.h"
#include "app/autoplay/road_driver.h"
#include "app/autoplay/tour.h"
#include "game/career/level_table.h"
#include "game/combat/weapons.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/checkpoint_colours.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/prefs/int_store.h"
#include "runtime/ui/ui_text.h"

namespace tw::app::autoplay {
namespace {

constexpr double kStuckSeconds = 3.0;   // this long without moving a metre: reset
// This long no nearer the checkpoint: reset. Shorter spends resets on slow turns and queues
// that would have cleared; longer leaves the tank rocking against a wall.
constexpr double kNoProgressSeconds = 16.0;
constexpr int kMaxResets = 12;
constexpr int kGiveUpAfter = 2;  // resets on the way to one checkpoint before it is left out
constexpr float kAirborne = 4.0f;  // a ring this high is flown to
constexpr float kLeadIn = 12.0f;   // metres of street before the run-up, to line up on
constexpr float kNoRoomCost = 400.0f;  // metres a ring with no room for its run-up is worth
// Seconds a count-up level may take before it is "stuck": the game sets no limit there, the
// long courses take the autopilot over six minutes.
constexpr double kCountUpCap = 600.0;
constexpr float kFlyOnWithin = 90.0f;  // metres along the street to a next ring flown on to
constexpr float kLowestFlight = 2.2f;  // height a ring on the road is flown through at

// Metres of straight road past a ring at `height` that the glide down and the roll out need.
float landingRun(float height) { return 2.8f * height + 25.0f; }

bool active(World& w, const char* path) {
  Object* o = w.findPath(path);
  return o && o->activeInHierarchy();
}

// The checkpoints of the level that count toward its target and are still there.
std::vector<Object*> countedCheckpoints(World& w, int level) {
  std::vector<Object*> out;
  Object* group = w.findPath("/CheckPoints/Level" + std::to_string(level));
  if (!group) return out;
  for (const auto& c : group->children())
    if (c->activeInHierarchy() && !c->markedForRemoval() && game::checkpointCounts(c->tag(), level)) out.push_back(c.get());
  return out;
}

// A ring in the air hangs over the middle of a street, its hole along the street. The tank
// lines up on that street a run-up away, takes off toward it and flies the street's axis, so
// the whole flight stays between the facades; past the ring it glides down onto the same road.
struct AirApproach {
  Object* ring = nullptr;
  Vec3 at{0.0f};
  Vec3 axis{0.0f};  // unit, along the street, pointing from the run-up toward the ring
  float runUp = 0;     // metres before the ring where the tank leaves the road
  float shortest = 0;  // nearer than this the climb is too steep: round again
  int stage = 0;    // 0 to the lead-in point, 1 lining up on the street, 2 in the air
  // Metres still to go to the ring along the street (negative once past it).
  float before(Vec3 p) const { return glm::dot(at - p, axis); }
  float lateral(Vec3 p) const {
    const Vec3 off = p - at - axis * glm::dot(p - at, axis);
    return glm::length(Vec2(off.x, off.z));
  }
  // The street's centre line `ahead` metres beyond the point abreast of `p`.
  Vec3 lineAhead(Vec3 p, float ahead, float height) const {
    Vec3 q = at - axis * before(p) + axis * ahead;
    q.y = height;
    return q;
  }
};

class Pilot {
 public:
  Pilot(GameApp& app, int level) : app_(app), w_(app.world()), level_(level) {}

  LevelRun play();

 private:
  void key(const char* name, bool down) { input().setKey(name, down); }
  InputState& input() { return w_.system<InputSystem>()->state(); }
  bool click(const char* path) { return app_.console().execute(std::string("click ") + path)->ok; }
  void drive(Object& tank, Vec3 target, float cruise = RoadDriver::kCruise, float arrive = 12.0f, bool mustFace = false) {
    road_.drive(tank, target, cruise, arrive, mustFace);
  }
  // Starts an approach for a ring in the air, from the end of its street nearer the tank.
  void planApproach(Object& ring, Vec3 from, bool otherSide = false);
  // One frame of the approach; returns the point the progress watch measures against. `next`
  // is the tour's next checkpoint: once the ring is passed, one further along the same street
  // is flown on to instead of landing and taking off again.
  Vec3 approach(Object& tank, Object* next);
  void stick(Vec2 v) { input().setStick(v); }
  // The tank's flight speed and take-off speed (m/s), read off its plane mode.
  float tankFlightSpeed() const;
  float takeOffSpeed() const;
  int counterValue();
  // Metres of driving between two checkpoints of a tour (-1 the tank), over the streets, with
  // the lining up and climb that a ring in the air adds.
  TourCost tourCost(Vec3 from, const std::vector<Object*>& checkpoints);
  // Metres of run-up a ring at `height` needs, and the shortest distance it can be climbed to.
  float runUpFor(float height) const;
  // Whether a ring in the air has straight road for the run-up on one side and for the landing
  // on the other, along the street it hangs over.
  bool roomToFly(const Object& ring);

  GameApp& app_;
  World& w_;
  int level_;
  RoadDriver road_{w_};
  std::optional<AirApproach> air_;
  int airFrames_ = 0;
  bool landing_ = false;  // past the ring or given up on it: gliding down to the road
};
int Pilot::counterValue() {
  Object* o = w_.findPath("/PlayAreaCanvas/CounterPanel/CheckPointText");
  const UiText* t = o ? o->getComponent<UiText>() : nullptr;
  return t ? std::atoi(t->text().c_str()) : 0;
}

float Pilot::tankFlightSpeed() const {
  const Object* tank = w_.findWithTag("PlayerCar");
  const auto* plane = tank ? tank->getComponent<game::CarPlane>() : nullptr;
  return plane ? plane->MoveSkySpeedMin : 14.0f;
}

float Pilot::takeOffSpeed() const {
  const Object* tank = w_.findWithTag("PlayerCar");
  const auto* plane = tank ? tank->getComponent<game::CarPlane>() : nullptr;
  return plane ? static_cast<float>(plane->TakeOffSpeed) / 3.6f : 7.0f;
}

float Pilot::runUpFor(float height) const {
  // The nose points straight at the ring from the take-off and the plane climbs at about 20
  // degrees once the nose is up, which takes a second or so at the flight speed; a shorter
  // run-up meets the ring too low.
  return std::max(0.0f, height - 1.0f) / std::tan(glm::radians(20.0f)) + 0.6f * tankFlightSpeed() + 4.0f;
}

bool Pilot::roomToFly(const Object& ring) {
  const StreetGrid& grid = road_.grid();
  if (grid.empty()) return true;
  const Vec3 at = ring.transform().position();
  Vec3 axis = ring.transform().rotation() * Vec3(0, 0, 1);
  const Vec2 d = glm::normalize(Vec2(axis.x, axis.z) + Vec2(1e-6f, 0.0f));
  const float runUp = runUpFor(at.y) + kLeadIn, landing = landingRun(at.y);
  for (const Vec2 dir : {d, -d})
    if (grid.straightRun(Vec2(at.x, at.z), -dir) >= runUp && grid.straightRun(Vec2(at.x, at.z), dir) >= landing) return true;
  return false;
}

TourCost Pilot::tourCost(Vec3 from, const std::vector<Object*>& checkpoints) {
  const StreetGrid& grid = road_.grid();
  if (grid.empty()) return {};
  std::vector<Vec3> at;
  std::vector<float> extra;
  for (Object* c : checkpoints) {
    at.push_back(c->transform().position());
    // A ring in the air costs the lining up and the climb; one with no room for them (by the
    // city's edge) is flown at a guess and often missed, so it comes after any other choice.
    const bool air = at.back().y >= kAirborne;
    extra.push_back(!air ? 0.0f : roomToFly(*c) ? 2.0f * kLeadIn + 70.0f : kNoRoomCost);
  }
  return [from, at, extra, &grid](int i, int j) {
    const Vec3 a = i < 0 ? from : at[static_cast<std::size_t>(i)], b = at[static_cast<std::size_t>(j)];
    const float metres = StreetGrid::length(Vec2(a.x, a.z), grid.route(Vec2(a.x, a.z), Vec2(0.0f), Vec2(b.x, b.z)));
    return metres + extra[static_cast<std::size_t>(j)];
  };
}

void Pilot::planApproach(Object& ring, Vec3 from, bool otherSide) {
  AirApproach a;
  a.ring = &ring;
  a.at = ring.transform().position();
  Vec3 axis = ring.transform().rotation() * Vec3(0, 0, 1);
  axis.y = 0;
  axis = glm::normalize(axis + Vec3(1e-6f, 0, 0));
  // Steeper than 50 degrees the ring slips under the nose: round again.
  const float climb = std::max(0.0f, a.at.y - 1.0f);
  const float flightSpeed = tankFlightSpeed();
  a.runUp = runUpFor(a.at.y);
  a.shortest = climb / std::tan(glm::radians(50.0f)) + 0.3f * flightSpeed;
  // From the tank's side of the ring, unless that side has no straight road for the lead-in and
  // run-up (the city's edge), or the far side no road to glide down onto.
  if ((glm::dot(a.at - from, axis) < 0) != otherSide) axis = -axis;
  const StreetGrid& grid = road_.grid();
  const Vec2 ringAt(a.at.x, a.at.z);
  auto fits = [&](Vec3 axisTo) {
    if (grid.empty()) return true;
    const Vec2 d = glm::normalize(Vec2(axisTo.x, axisTo.z));
    return grid.straightRun(ringAt, -d) >= a.runUp + kLeadIn && grid.straightRun(ringAt, d) >= landingRun(a.at.y);
  };
  if (!fits(axis) && fits(-axis)) axis = -axis;
  a.axis = axis;
  air_ = a;
  airFrames_ = 0;
  landing_ = false;
}

Vec3 Pilot::approach(Object& tank, Object* next) {
  AirApproach& a = *air_;
  const Vec3 pos = tank.transform().position();
  const Vec3 lead = a.at - a.axis * (a.runUp + kLeadIn);
  const Vec3 fwd = tank.transform().rotation() * Vec3(0, 0, 1);
  const float along = glm::dot(glm::normalize(Vec2(fwd.x, fwd.z) + Vec2(1e-6f)), Vec2(a.axis.x, a.axis.z));
  const bool onLine = a.lateral(pos) < 3.0f && along > 0.9f;
  switch (a.stage) {
    case 0:
      drive(tank, Vec3(lead.x, 0.0f, lead.z), RoadDriver::kCruise, 12.0f, true);
      // At the lead-in point, or already running along the street toward the ring.
      if (flat(lead, pos) < 6.0f || (onLine && a.before(pos) > a.shortest && a.before(pos) < a.runUp + 3 * kLeadIn))
        a.stage = 1;
      return lead;
    case 1: {
      // Pure pursuit of the centre line, slow enough to hold it, fast enough to lift off.
      // Well over the take-off speed, so a touch of the brake for the line does not drop under it.
      drive(tank, a.lineAhead(pos, 12.0f, 0.0f), std::max(12.0f, 1.8f * takeOffSpeed()), 12.0f, true);
      const bool lined = a.lateral(pos) < 2.5f && along > 0.98f;
      if (a.before(pos) <= a.runUp && lined && click("/HUD/PlaneButton")) {
        a.stage = 2;
        airFrames_ = 0;
      } else if (a.before(pos) < a.shortest) {
        planApproach(*a.ring, pos, true);  // not lined up in time: from the far end instead
      }
      return a.at;
    }
    default:
      break;
  }
  ++airFrames_;
  const auto fps = app_.options().fps;
  if (!game::CarPlane::IsFlyCar(w_)) {
    key("w", true);  // wings out, still on the road: the take-off speed
    for (const char* k : {"a", "d", "s"}) key(k, false);
    if (airFrames_ > 6 * fps || landing_) {
      if (!landing_) (void)click("/HUD/PlaneButton");  // never lifted off: wings in, drive on
      air_.reset();
      stick({0, 0});
    }
    return a.at;
  }
  key("w", false);
  const bool gone = !a.ring->activeInHierarchy() || a.ring->markedForRemoval();
  if (!landing_ && (gone || a.before(pos) < -2.0f) && next && next != a.ring) {
    // Rings in a row down one street (a course of them, high and low) are flown through one
    // after the other: a landing, a turn and a new run-up cost far more than the flight on.
    const Vec3 to = next->transform().position();
    const float ahead = glm::dot(Vec2(to.x - pos.x, to.z - pos.z), Vec2(a.axis.x, a.axis.z));
    const Vec3 off = to - pos - a.axis * glm::dot(to - pos, a.axis);
    if (ahead > 8.0f && ahead < kFlyOnWithin && glm::length(Vec2(off.x, off.z)) < 3.5f) {
      a.ring = next;
      a.at = to;
      a.at.y = std::max(a.at.y, kLowestFlight);
      airFrames_ = 0;
      return a.at;
    }
  }
  if (gone || a.before(pos) < -2.0f || airFrames_ > 12 * fps) landing_ = true;
  if (!landing_) {
    stick(stickToward(tank.transform().rotation(), pos, a.at));
    return a.at;
  }
  // A glide of about 20 degrees onto the street's centre line.
  const float height = pos.y;
  stick(stickToward(tank.transform().rotation(), pos, a.lineAhead(pos, std::max(10.0f, 2.6f * height), 0.0f)));
  if (airFrames_ > 25 * fps) (void)click("/HUD/PlaneButton");  // wings in: it drops
  return a.lineAhead(pos, 20.0f, 0.0f);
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
  {
    const StreetGrid& grid = road_.grid();
    run.streetWidth = grid.roadWidth();
    for (const StreetGrid::Stretch& s : grid.stretches())
      run.streets.emplace_back(grid.junctions()[static_cast<std::size_t>(s.a)], grid.junctions()[static_cast<std::size_t>(s.b)]);
  }

  const double start = w_.time().gameTime;
  const uint64_t startFrame = w_.time().frame;
  const uint64_t maxFrames =
      static_cast<uint64_t>((run.timeLimit > 0 ? run.timeLimit + 40.0 : kCountUpCap + 10.0) * app_.options().fps);
  Vec3 last = tank->transform().position(), still = last;
  double stillSince = start;
  int stuckTries = 0;
  Object* progressTarget = nullptr;
  int progressStage = -1;
  float bestDistance = 1e9f;
  double progressSince = start;
  std::vector<Ref<Object>> tour;
  // Resets spent on the way to each checkpoint: one that keeps costing them (a ring with no
  // room for its run-up, a corner the tank sticks in) is left out while the level holds
  // enough others.
  std::vector<std::pair<const Object*, int>> failures;
  auto failed = [&failures](const Object* c) {
    for (auto& [o, n] : failures)
      if (o == c) return n;
    return 0;
  };
  auto note = [&](const char* what) {
    const Object* t = w_.findWithTag("PlayerCar");
    run.events.push_back({static_cast<float>(w_.time().gameTime - start), t ? t->transform().position() : Vec3(0.0f), what});
  };
  int collected = 0;
  bool wasFlying = false;
  // A missile that hits an AI vehicle leaves a wreck where it stood; the wrecks are counted.
  auto wrecks = [this] {
    int n = 0;
    for (const Object* o : w_.findAllWithTag("Meatal")) n += o->name().rfind("Wreck", 0) == 0;
    return n;
  };
  const int wrecksAtStart = wrecks();
  // Each salvo pushes the missiles' cool-down on.
  double salvoUntil = game::weapons::instance(w_) ? game::weapons::instance(w_)->Next : 0.0;
  auto restartProgressWatch = [&] {
    progressSince = w_.time().gameTime;
    bestDistance = 1e9f;
  };
  // Whether the reset button was pressed.
  auto reset = [&](Object* towards) {
    if (!click("/HUD/ResetButton")) return false;
    note("reset");
    ++run.resets;
    // The tank stands somewhere else now: the progress watch starts over, or it would spend
    // a second reset at once.
    restartProgressWatch();
    if (!towards) return true;
    for (auto& [o, n] : failures)
      if (o == towards) {
        ++n;
        towards = nullptr;
      }
    if (towards) failures.emplace_back(towards, 1);
    if (failed(tour.empty() ? nullptr : tour.front().get()) >= kGiveUpAfter) tour.clear();
    return true;
  };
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
      air_.reset();
      ++run.repairs;
      note("repair");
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
      // Only as many as the target still asks for: the dearest are left out.
      const int wanted = std::max(1, run.target - counterValue());
      std::vector<Object*> left = countedCheckpoints(w_, level_);
      std::vector<Object*> hopeful;
      for (Object* c : left)
        if (failed(c) < kGiveUpAfter) hopeful.push_back(c);
      if (static_cast<int>(hopeful.size()) >= wanted) left = hopeful;
      std::vector<Vec3> at;
      for (Object* c : left) at.push_back(c->transform().position());
      for (int i : planTour(pos, at, tourCost(pos, left), wanted)) tour.emplace_back(left[static_cast<std::size_t>(i)]);
      if (!tour.empty()) next = tour.front().get();
    }
    Vec3 goal = next ? next->transform().position() : pos;
    if (!air_ && next && goal.y >= kAirborne) planApproach(*next, pos);
    if (air_ && !game::CarPlane::IsFlyCar(w_) && air_->stage < 2 && air_->ring != next) air_.reset();
    if (air_) goal = approach(*tank, next);
    else if (next) drive(*tank, goal);
    // Stuck: not a metre moved in a while, or no metre nearer the checkpoint in a longer while
    // (rocking against a wall moves without getting anywhere).
    // On the road the way left to drive, not the crow-flight: a way round a block first leads
    // away from the checkpoint and is progress all the same.
    const bool onWay = (!air_ || air_->stage == 0) && !road_.way().empty();
    const float toNext = onWay ? StreetGrid::length(Vec2(pos.x, pos.z), road_.way()) : glm::distance(pos, goal);
    const int stage = air_ ? air_->stage : -1;
    if (next != progressTarget || stage != progressStage || toNext < bestDistance - 2.0f) {
      progressTarget = next;
      progressStage = stage;
      bestDistance = toNext;
      progressSince = now;
    } else if (now - progressSince > kNoProgressSeconds) {
      // A button that cannot be pressed now is tried again after another while, not every frame.
      if (!reset(next)) restartProgressWatch();
    }
    if (glm::distance(pos, still) > 1.0f) {
      still = pos;
      stillSince = now;
      stuckTries = 0;
    } else if (now - stillSince > kStuckSeconds) {
      // An AI vehicle pinning the tank is backed away from (and shot) or driven out from
      // under, then, if a wall held the tank that way, the other way past it; a wall alone is
      // backed away from once. Only then the reset button.
      const bool car = stuckTries < 2 && road_.unpin(*tank, stuckTries == 1);
      if (car) {
        ++stuckTries;
        note("unpin");
      } else if (stuckTries++ == 0) {
        road_.backAway(90);
        note("back away");
      } else {
        reset(next);
        stuckTries = 0;
      }
      stillSince = now;
    }
    app_.runFrame();
    const Vec3 moved = tank->transform().position();
    const bool air = game::CarPlane::IsFlyCar(w_);
    (air ? run.airMetres : run.roadMetres) += glm::distance(moved, last);
    last = moved;
    if (const game::weapons* guns = game::weapons::instance(w_); guns && guns->Next > salvoUntil) {
      ++run.salvoes;
      salvoUntil = guns->Next;
    }
    if (air != wasFlying) note(air ? "take-off" : "landing");
    wasFlying = air;
    if (const int now = counterValue(); now != collected) {
      collected = now;
      note("checkpoint");
    }
    if (w_.time().frame % 15 == 0) {
      const auto* body = tank->getComponent<Rigidbody>();
      run.route.push_back({moved, air, static_cast<float>(w_.time().gameTime - start),
                           body ? glm::length(body->velocity()) : 0.0f, collected});
    }
  }
  road_.release();
  stick({0, 0});
  run.timeUsed = w_.time().gameTime - start;
  run.checkpoints = counterValue();
  run.hits = wrecks() - wrecksAtStart;
  if (run.result != "completed") {
    char where[160];
    const Vec3 p = last;
    const char* air = game::CarPlane::IsFlyCar(w_) ? " in the air" : "";
    if (run.result == "water")
      std::snprintf(where, sizeof where, "in a pond at (%.0f, %.0f)%s", p.x, p.z, air);
    else if (run.result == "times up")
      std::snprintf(where, sizeof where, "clock ran out with %d of %d, at (%.0f, %.0f)", run.checkpoints, run.target, p.x, p.z);
    else
      std::snprintf(where, sizeof where, "stuck after %d resets at (%.0f, %.0f)%s, %d of %d", run.resets, p.x, p.z, air,
                    run.checkpoints, run.target);
    run.why = where;
  }
  run.stars = run.result == "completed" ? prefs.getInt("StarScore" + std::to_string(level_), 0) : 0;
  return run;
}

}  // namespace

LevelRun playCareerLevel(GameApp& app, int level) { return Pilot(app, level).play(); }

}  // namespace tw::app::autoplay

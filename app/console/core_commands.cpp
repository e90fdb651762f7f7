// The console commands that need only the core: scenes, frames, objects, fields, handlers,
// placement, preferences, time and the log.
#include <cmath>

#include "app/console/console.h"
#include "app/console/object_path.h"
#include "runtime/prefs/int_store.h"

namespace tw::console {
namespace {

// An array, so an expected [x,y,z] is compared element by element with the tolerance of
// valuesMatch.
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Accepts a word only if all of it is a finite number. For 5x stod uses one of two characters, so
// the result is empty; inf is refused by isfinite.
std::optional<double> number(const std::string& s) {
  try {
    std::size_t used = 0;
    const double d = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
  } catch (...) {
    // stod throws on text without a number, such as an empty word, and on values outside the range
    // of a double.
    return std::nullopt;
  }
}


// "Comp.field" on the object at a path.
struct FieldTarget {
  // Both pointers are set on success and both are null on failure, with the reason in error.
  // Callers need to test only field.
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  std::string error;
};

// Resolves in steps, object, component, then field, and stops at the first that fails so the error
// names that step. The first dot splits compField: A.b.c means component A and field b.c.
FieldTarget findField(World& world, const std::string& path, const std::string& compField) {
  const PathResult p = resolvePath(world, path);
  if (!p) return {nullptr, nullptr, p.failure().detail};
  const auto dot = compField.find('.');
  if (dot == std::string::npos) return {nullptr, nullptr, "expects Component.field, got '" + compField + "'"};
  const std::string comp = compField.substr(0, dot), field = compField.substr(dot + 1);
  Component* c = componentOfTypeName(**p, comp);
  if (!c) return {nullptr, nullptr, (*p)->path() + " has no component " + comp};
  const FieldInfo* f = c->type().field(field);
  if (!f) return {nullptr, nullptr, comp + " has no field '" + field + "'"};
  return {c, f, {}};
}

// A type's registered fields as a script or a person setting them needs to know them: name and
// kind always; the unit and the accepted range where the field has them.
Json describeFields(const TypeInfo& type) {
  // Starts as an array so that a type without fields gives [] and not null.
  Json out = Json::array();
  for (const FieldInfo& f : type.fields) {
    Json d{{"name", f.name}, {"type", f.typeName}};
    if (!f.unit.empty()) d["unit"] = f.unit;
    if (f.limits) d["range"] = Json::array({f.limits->lo, f.limits->hi});
    out.push_back(std::move(d));
  }
  return out;
}

// More frames than a script could mean (about 19 days at 60 frames a second); also keeps every
// count inside the integer it is cast to.
constexpr double kMaxFrames = 1e8;

// Checks for a quit before each frame, so a long run ends early once something in the game asks to
// quit. The command that called it still reports success.
void runFrames(Context& ctx, long n) {
  for (long i = 0; i < n && !ctx.world.quitRequested(); ++i) ctx.runFrame();
}

}  // namespace

// The handlers receive the world through Context on each call instead of capturing it. Arguments
// are checked before the world is changed, so a usage error has no effect on play.
void addCoreCommands(Console& console) {
  console.add("load", "load SCENE", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: load SCENE");
    ctx.world.loadScene(a[0]);
    // Run frames until the new scene's first frame has run. A reload of the current scene
    // keeps the name, so the switch itself is what tells success.
    const uint64_t before = ctx.world.sceneSwitches();
    ctx.runFrame();  // the switch happens at this frame's end
    // An unchanged counter means no switch took place: if it was 3 before the frame and is still
    // 3, the load failed. A changed counter with another active name fails too, because some other
    // scene was switched to.
    if (ctx.world.sceneSwitches() == before || ctx.world.activeScene().name() != a[0]) {
      const std::string& why = ctx.world.lastLoadError();
      return Result::fail("scene '" + a[0] + "' did not load" + (why.empty() ? "" : ": " + why));
    }
    ctx.runFrame();
    return Result::action();
  });
  console.add("frames", "frames N", [](Context& ctx, const Args& a) {
    std::optional<double> n = a.size() == 1 ? number(a[0]) : std::nullopt;
    // The empty optional is tested first, which makes the later dereferences valid. 2.5 fails the
    // floor test, and 0 is allowed and runs nothing.
    if (!n || *n < 0 || *n != std::floor(*n) || *n > kMaxFrames)
      return Result::fail("usage: frames N (a whole number from 0 to 100000000)");
    runFrames(ctx, static_cast<long>(*n));
    return Result::action();
  });
  console.add("wait", "wait SECONDS", [](Context& ctx, const Args& a) {
    std::optional<double> s = a.size() == 1 ? number(a[0]) : std::nullopt;
    // The limit is on frames, not seconds, so it moves with frameSeconds. At 1/60 of a second per
    // frame the message gives 1666666 as the largest wait.
    if (!s || *s < 0 || *s / ctx.frameSeconds > kMaxFrames)
      return Result::fail("usage: wait SECONDS (0 to " + std::to_string(static_cast<long>(kMaxFrames * ctx.frameSeconds)) + ")");
    // Rounds to the nearest frame. At 60 frames a second, 0.5 runs 30 frames, 0.01 is 0.6 of a
    // frame and runs one, and 0.008 is 0.48 and runs none.
    runFrames(ctx, std::lround(*s / ctx.frameSeconds));
    return Result::action();
  });
  console.add("scene", "scene", [](Context& ctx, const Args&) { return Result::query(ctx.world.activeScene().name()); });
  console.add("exists", "exists P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: exists P");
    // Any path that does not resolve, even a malformed one, answers false and is not a failure, so
    // a script can expect an object to be absent.
    return Result::query(resolvePath(ctx.world, a[0]).ok());
  });
  console.add("active", "active P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: active P");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    // Gives both flags. An expect against plain true or false looks at hierarchy alone, so an
    // object switched on under an inactive parent does not match true.
    return Result::query({{"self", (*p)->activeSelf()}, {"hierarchy", (*p)->activeInHierarchy()}});
  });
  console.add("setactive", "setactive P true|false", [](Context& ctx, const Args& a) {
    if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return Result::fail("usage: setactive P true|false");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    (*p)->setActive(a[1] == "true");
    return Result::action();
  });
  console.add("get", "get P Comp.field", [](Context& ctx, const Args& a) {
    if (a.size() != 2) return Result::fail("usage: get P Comp.field");
    FieldTarget t = findField(ctx.world, a[0], a[1]);
    if (!t.field) return Result::fail(t.error);
    return Result::query(t.field->get(*t.component));
  });
  console.add("set", "set P Comp.field VALUE", [](Context& ctx, const Args& a) {
    if (a.size() < 3) return Result::fail("usage: set P Comp.field VALUE");
    FieldTarget t = findField(ctx.world, a[0], a[1]);
    if (!t.field) return Result::fail(t.error);
    // Uses the raw rest of the line and not a[2], so values with spaces, quotes or brackets reach
    // the parser whole. An empty string back from the field means the value was accepted.
    std::string err = t.field->set(*t.component, parseValue(a.restAfter(2)), WorldResolver(ctx.world));
    if (!err.empty()) return Result::fail(a[1] + " " + err);
    return Result::action();
  });
  console.add("fields", "fields COMPONENT", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: fields COMPONENT");
    // Looks in the type registry, so no object in the scene needs to have the component.
    const TypeInfo* type = ctx.world.types().find(a[0]);
    if (!type) return Result::fail("no component type '" + a[0] + "'");
    return Result::query(describeFields(*type));
  });
  console.add("call", "call P Comp.method [INT]", [](Context& ctx, const Args& a) {
    if (a.size() < 2 || a.size() > 3) return Result::fail("usage: call P Comp.method [INT]");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    const auto dot = a[1].find('.');
    if (dot == std::string::npos) return Result::fail("expects Comp.method, got '" + a[1] + "'");
    Component* c = componentOfTypeName(**p, a[1].substr(0, dot));
    if (!c) return Result::fail((*p)->path() + " has no component " + a[1].substr(0, dot));
    const HandlerInfo* h = c->type().handler(a[1].substr(dot + 1));
    if (!h) return Result::fail(c->type().name + " has no handler '" + a[1].substr(dot + 1) + "'");
    // Stays empty when no INT is given, which lets the handler tell a missing argument from 0.
    std::optional<int> arg;
    if (a.size() == 3) {
      std::optional<double> n = number(a[2]);
      // The range is checked while the value is still a double, because casting one that does not
      // fit an int is undefined.
      if (!n || *n != std::floor(*n) || *n < INT32_MIN || *n > INT32_MAX)
        return Result::fail("the handler argument must be a 32-bit integer");
      arg = static_cast<int>(*n);
    }
    h->call(*c, arg);
    return Result::action();
  });
  console.add("transform", "transform P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: transform P");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    const Transform& t = (*p)->transform();
    return Result::query({{"position", vec(t.position())}, {"euler", vec(t.euler())}, {"scale", vec(t.lossyScale())}});
  });
  console.add("teleport", "teleport P x y z [ex ey ez] | teleport P Q", [](Context& ctx, const Args& a) {
    if (a.size() < 2) return Result::fail("usage: teleport P x y z [ex ey ez] | teleport P Q");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    Transform& t = (*p)->transform();
    if (a.size() == 2) {
      const PathResult q = resolvePath(ctx.world, a[1]);
      if (!q) return Result::fail(q.failure().detail);
      // Takes only the position of Q; the rotation of P stays as it was.
      t.setPosition((*q)->transform().position());
    } else {
      if (a.size() != 4 && a.size() != 7) return Result::fail("usage: teleport P x y z [ex ey ez]");
      // Slots 0 to 2 hold the position and 3 to 5 the angles. With four words the angles are never
      // filled, so they may be read only when there are seven.
      double v[6];
      for (std::size_t i = 1; i < a.size(); ++i) {
        std::optional<double> n = number(a[i]);
        if (!n) return Result::fail("'" + a[i] + "' is not a number");
        if (std::abs(*n) > kWorldLimit)
          return Result::fail("'" + a[i] + "' is out of range (at most " + std::to_string(static_cast<long>(kWorldLimit)) + ")");
        v[i - 1] = *n;
      }
      // Reached only after every number has passed, so a bad one leaves the object where it was.
      t.setPosition(Vec3(v[0], v[1], v[2]));
      if (a.size() == 7) t.setEuler(Vec3(v[3], v[4], v[5]));
    }
    return Result::action();
  });
  console.add("prefs", "prefs get KEY | prefs set KEY VALUE", [](Context& ctx, const Args& a) {
    // The store is an optional service of the world, so both forms fail with a message when this
    // run has none.
    auto* store = ctx.world.service<prefs::IntStore>();
    if (!store) return Result::fail("no preferences store in this run");
    if (a.size() == 2 && a[0] == "get") return Result::query(store->getInt(a[1]));
    if (a.size() == 3 && a[0] == "set") {
      std::optional<double> n = number(a[2]);
      if (!n || *n != std::floor(*n) || *n < INT32_MIN || *n > INT32_MAX)
        return Result::fail("a preference value is a 32-bit integer");
      // A failed write is passed on as the command's failure, so a script learns that the value
      // was not stored.
      if (prefs::WriteResult w = store->trySetInt(a[1], static_cast<int32_t>(*n)); !w.ok()) return Result::fail(w.failure().detail);
      return Result::action();
    }
    return Result::fail("usage: prefs get KEY | prefs set KEY VALUE");
  });
  console.add("timescale", "timescale [VALUE]", [](Context& ctx, const Args& a) {
    if (a.size() == 0) return Result::query(ctx.world.time().timeScale);
    std::optional<double> n = number(a[0]);
    // Zero is accepted.
    if (!n || *n < 0 || *n > World::kMaxTimeScale) return Result::fail("usage: timescale [VALUE from 0 to 100]");
    ctx.world.setTimeScale(*n);
    return Result::action();
  });
  console.add("log", "log", [](Context& ctx, const Args&) { return Result::query(ctx.world.log().drain()); });
  console.add("time", "time", [](Context& ctx, const Args&) {
    const Time& t = ctx.world.time();
    return Result::query({{"game", t.gameTime}, {"real", t.realTime}, {"frame", t.frame}});
  });
  // Captures the console by reference to list commands added later as well. The Console must
  // therefore stay at the same address while its table is in use.
  console.add("help", "help", [&console](Context&, const Args&) { return Result::query(console.help()); });
  console.add("quit", "quit", [](Context& ctx, const Args&) {
    // Marks the world, not the Console's own quit_. runScript tests both before reading, so this
    // command's result is still printed and no further line is read.
    ctx.world.requestQuit();
    return Result::action();
  });
}

}  // namespace tw::console

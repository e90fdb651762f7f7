// Console commands for fights: how far apart things are, how many of a kind are about, how often
// a sound played, and what the pools of spawned copies hold.
#include <cmath>
#include <optional>

#include "app/console/console.h"
#include "app/console/object_path.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/object_pool.h"
#include "runtime/core/result.h"

namespace tw::console {
namespace {

// Parses one word as a float; text that is no number, NaN and the infinities give nullopt. Signs
// and ranges are left to the caller, as near does for its radius.
std::optional<float> finite(const std::string& text) {
  const Json v = parseValue(text);
  if (!v.is_number() || !std::isfinite(v.get<double>())) return std::nullopt;
  return v.get<float>();
}

// "Q" (an object path) or "x y z" starting at a[from]; the point, or why there is none.
tw::Result<Vec3> point(Context& ctx, const Args& a, std::size_t from, std::size_t count) {
  // count must be 1 or 3. Anything but 1 is read as three coordinates without a bounds check, so
  // the callers test their argument counts first.
  if (count == 1) {
    const PathResult q = resolvePath(ctx.world, a[from]);
    if (!q) return q.failure();
    return (*q)->transform().position();
  }
  Vec3 p;
  for (std::size_t i = 0; i < 3; ++i) {
    // Stops at the first bad coordinate and names it in the error.
    const std::optional<float> n = finite(a[from + i]);
    if (!n) return tw::Result<Vec3>::failed("read number", "'" + a[from + i] + "' is not a finite number");
    p[static_cast<int>(i)] = *n;
  }
  return p;
}

}  // namespace

void addCombatCommands(Console& console) {
  console.add("distance", "distance P Q | distance P x y z", [](Context& ctx, const Args& a) {
    if (a.size() != 2 && a.size() != 4) return Result::fail("usage: distance P Q | distance P x y z");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    // Two arguments leave one word for the point, a path; four leave three, the coordinates.
    const tw::Result<Vec3> q = point(ctx, a, 1, a.size() - 1);
    if (!q) return Result::fail(q.failure().detail);
    return Result::query(glm::distance((*p)->transform().position(), *q));
  });
  console.add("near", "near P Q RADIUS | near P x y z RADIUS", [](Context& ctx, const Args& a) {
    if (a.size() != 3 && a.size() != 5) return Result::fail("usage: near P Q RADIUS | near P x y z RADIUS");
    const PathResult p = resolvePath(ctx.world, a[0]);
    if (!p) return Result::fail(p.failure().detail);
    // The radius is the last word in both forms, so the point gets the words between: of five
    // arguments, a[1] to a[3] are the point and a[4] is the radius.
    const std::optional<float> radius = finite(a[a.size() - 1]);
    if (!radius || *radius < 0) return Result::fail("RADIUS must be a number >= 0");
    const tw::Result<Vec3> q = point(ctx, a, 1, a.size() - 2);
    if (!q) return Result::fail(q.failure().detail);
    // The edge counts as near: a distance of exactly RADIUS answers true, and a radius of 0 asks
    // for the same position.
    return Result::query(glm::distance((*p)->transform().position(), *q) <= *radius);
  });
  console.add("count", "count tag:T | count name:N", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: count tag:T | count name:N");
    const std::string& s = a[0];
    // rfind with position 0 can match only at the start, so this is a prefix test. For tag:Enemy
    // the key below is what follows the first 4 characters, Enemy.
    const bool byTag = s.rfind("tag:", 0) == 0, byName = s.rfind("name:", 0) == 0;
    if (!byTag && !byName) return Result::fail("usage: count tag:T | count name:N");
    const std::string key = s.substr(byTag ? 4 : 5);
    int n = 0;
    ctx.world.forEachObject([&](Object& o) {
      // Inactive objects, those under an inactive parent and those marked for removal are left
      // out. Tag or name must match in full, case included.
      if (o.activeInHierarchy() && !o.markedForRemoval() && (byTag ? o.tag() : o.name()) == key) ++n;
      return true;
    });
    return Result::query(n);
  });
  // Like `sounds`, this takes the audio events since the last call; it counts one clip's plays.
  console.add("played", "played CLIP", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: played CLIP");
    auto* audio = ctx.world.system<AudioSystem>();
    if (!audio) return Result::fail("no audio in this run");
    int n = 0;
    // Adds 1 for each event that matches both clip and kind. The drain also takes the events of
    // other clips, so asking for two clips in a row leaves the second only what came in between.
    for (const AudioEvent& e : audio->drainEvents()) n += e.clip == a[0] && e.event == "play";
    return Result::query(n);
  });
  console.add("pool", "pool", [](Context& ctx, const Args&) {
    // Reads the pool that belongs to this world; words after the command are ignored.
    const ObjectPool::Counts c = ObjectPool::of(ctx.world).counts();
    return Result::query({{"created", c.created}, {"reused", c.reused}, {"parked", c.parked}, {"live", c.live}});
  });
}

}  // namespace tw::console

/*
 * Counts what is alive in a world and offers the numbers as a console command. liveStats gives
 * totals by walking the objects once and asking the other systems for their own counts;
 * componentsByType splits the component total by type name. Both only read the world.
 */
#include "app/stats.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "runtime/audio/audio_source.h"
#include "runtime/nav/nav_agent.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/gl_objects.h"
#include "runtime/ui/ui_rect.h"

namespace tw::app {
namespace {

// Resident set size from /proc (0 where there is none).
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The first two fields of statm are the total and the resident size in pages, so 1000 resident
  // pages of 4096 bytes give 4096000.
  if (!(statm >> pages >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

// One component can count twice, under components and under its own kind. The ordered JSON type
// keeps the keys in the order they are set here.
nlohmann::ordered_json liveStats(World& world) {
  long objects = 0, components = 0, navAgents = 0, audioSources = 0, uiElements = 0;
  world.forEachObject([&](Object& o) {
    ++objects;
    components += static_cast<long>(o.components().size());
    navAgents += static_cast<long>(o.getComponents<NavAgent>().size());
    audioSources += static_cast<long>(o.getComponents<AudioSource>().size());
    uiElements += static_cast<long>(o.getComponents<UiRect>().size());
    return true;
  });
  // A world may have no physics system; its body count is then 0.
  const PhysicsWorld* physics = world.system<PhysicsWorld>();
  const gl::LiveCounts gl = gl::liveCounts();
  nlohmann::ordered_json j;
  j["objects"] = objects;
  j["components"] = components;
  j["routines"] = world.scheduler().liveRoutines();
  j["delayedCalls"] = world.scheduler().pendingInvokes();
  j["rigidBodies"] = physics ? physics->bodyCount() : 0;
  j["navAgents"] = navAgents;
  j["audioSources"] = audioSources;
  j["uiElements"] = uiElements;
  j["glObjects"] = gl.total();
  j["logLines"] = world.log().pending().size();
  j["residentBytes"] = residentBytes();
  return j;
}

nlohmann::ordered_json componentsByType(World& world) {
  // The map sorts by name, so equal counts give equal output whatever order the objects come in.
  std::map<std::string, long> counts;
  world.forEachObject([&](Object& o) {
    for (const auto& c : o.components()) ++counts[c->type().name];
    return true;
  });
  // Made an object explicitly, so that a world without components answers {} and not null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [name, n] : counts) j[name] = n;
  return j;
}

void addStatsCommands(console::Console& console) {
  console.add("stats", "stats [types]", [](console::Context& ctx, const console::Args& a) {
    if (a.size() == 1 && a[0] == "types") return console::Result::query(componentsByType(ctx.world));
    if (a.size() != 0) return console::Result::fail("usage: stats [types]");
    return console::Result::query(liveStats(ctx.world));
  });
}

}  // namespace tw::app

// Console commands for sound: the listener volume, the global pause and what played.
#include <cmath>

#include "app/console/console.h"
#include "runtime/audio/audio_system.h"

namespace tw::console {

void addAudioCommands(Console& console) {
  console.add("volume", "volume [VALUE]", [](Context& ctx, const Args& a) {
    auto* audio = ctx.world.system<AudioSystem>();
    if (!audio) return Result::fail("no audio in this run");
    // Without an argument the command reads the volume and changes nothing.
    if (a.size() == 0) return Result::query(audio->listenerVolume());
    const Json v = parseValue(a[0]);
    // The type test comes first so that the value is read as a number only when it is one. NaN is
    // not below 0, so it needs the finite test.
    if (!v.is_number() || v.get<double>() < 0 || !std::isfinite(v.get<double>()))
      return Result::fail("usage: volume [VALUE >= 0]");
    audio->setListenerVolume(v.get<float>());
    return Result::action();
  });
  console.add("audiopause", "audiopause [true|false]", [](Context& ctx, const Args& a) {
    auto* audio = ctx.world.system<AudioSystem>();
    if (!audio) return Result::fail("no audio in this run");
    if (a.size() == 0) return Result::query(audio->paused());
    // Only the exact words pass; 1, on or True get the usage message and leave the pause as it
    // was.
    if (a[0] != "true" && a[0] != "false") return Result::fail("usage: audiopause [true|false]");
    audio->setPaused(a[0] == "true");
    return Result::action();
  });
  console.add("sounds", "sounds", [](Context& ctx, const Args&) {
    auto* audio = ctx.world.system<AudioSystem>();
    if (!audio) return Result::fail("no audio in this run");
    Json list = Json::array();
    // Draining takes the events out: a second call lists only newer ones, and events listed here
    // are no longer there for the played command to count.
    for (const AudioEvent& e : audio->drainEvents())
      list.push_back({{"object", e.object}, {"clip", e.clip}, {"event", e.event}, {"frame", e.frame}});
    return Result::query(list);
  });
}

}  // namespace tw::console

/*
 * Runs audio sources against a world stepped in fixed frames and checks what plays, how loud it
 * would be and which events are recorded. The fixture uses the silent backend, so clip ends depend
 * on counted frames and not on a sound card. Play and stop calls on a source leave events stamped
 * with the frame number, which a test collects with drainEvents; warnings are collected from the
 * world's log in the same way, and both lists are emptied by reading them. The last two tests
 * build their own world to try the device backend.
 */
#include "runtime/audio/audio_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/world.h"
#include "tests/runtime/audio/wav_test_support.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw {
// gtest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of AudioEvent;
// it makes a failed comparison of event lists readable.
void PrintTo(const AudioEvent& e, std::ostream* os) {
  *os << "{" << e.object << ", " << e.clip << ", " << e.event << ", " << e.frame << "}";
}
}  // namespace tw

namespace tw::test {
namespace {

void useNullAudioDriver() { setenv("ALSOFT_DRIVERS", "null", 1); }  // read once, at OpenAL's first use

constexpr double kFrame = 0.125;  // exact in binary, so clip ends fall on known frames

// The process id in the name keeps test processes that run at the same time out of each other's
// folder.
std::filesystem::path makeContent() {
  const auto dir = std::filesystem::temp_directory_path() / ("tw_audio_test_" + std::to_string(getpid()));
  writeFile(dir / "sounds" / "beep.wav", makeWav({.sampleRate = 8000, .frames = 4000}));  // 0.5 s
  // A RIFF header with no chunks after it, so the file exists but cannot be decoded.
  writeFile(dir / "sounds" / "broken.wav", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'});
  return dir;
}

int countContaining(const std::vector<std::string>& lines, std::string_view text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : world(WorldConfig{makeContent()}) {
    registerAudioTypes(world.types());
    audio = &world.addSystem(std::make_unique<AudioSystem>(world, AudioConfig{AudioOutput::Silent, ""}));
    // audibleGain is 0 without an enabled listener, so the tests on gain need this one.
    world.createObject("Camera").addComponent<AudioListener>();
  }
  // The body runs before the members are destroyed, so world can still say where its content
  // folder is.
  ~AudioTest() override { std::filesystem::remove_all(world.config().contentDir); }

  AudioSource& source(std::string name, std::string clip = "beep", bool loop = false) {
    auto& s = world.createObject(std::move(name)).addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip.name = std::move(clip);
    s.setLoop(loop);
    // Drains the whole event list, not just this source's part, so calling source() in mid-test
    // also discards events recorded earlier.
    audio->drainEvents();  // the clip-less play on awake when it was added
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }

  World world;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, ANonLoopingSourceStopsAfterItsClipAndPlayRestartsIt) {
  AudioSource& s = source("Horn");
  frames(2);
  s.play();
  frames(3);  // 0.375 s of 0.5
  EXPECT_TRUE(s.isPlaying());
  s.play();  // from the start again: 0.5 s more
  frames(3);
  // The first play would have ended at frame 6; the restart at frame 5 moves the end to frame 9,
  // so the clip still plays at frame 8.
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->drainEvents(), (std::vector<AudioEvent>{{"/Horn", "beep", "play", 2}, {"/Horn", "beep", "play", 5}}));
  EXPECT_TRUE(audio->drainEvents().empty());
}

TEST_F(AudioTest, StopRecordsAnEventOnlyWhenSomethingWasPlaying) {
  AudioSource& s = source("Horn");
  s.stop();  // never played
  s.play();
  frames(4);  // played through
  // The clip ran out by itself after 0.5 s, which records nothing, and this stop finds nothing to
  // end.
  s.stop();
  s.play();
  frames(1);
  s.stop();
  s.stop();
  EXPECT_EQ(audio->drainEvents(), (std::vector<AudioEvent>{{"/Horn", "beep", "play", 0},
                                                           {"/Horn", "beep", "play", 4},
                                                           {"/Horn", "beep", "stop", 5}}));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopingSourcePlaysOnWithOneEventAndDisablingStopsIt) {
  AudioSource& s = source("Engine", "beep", true);
  s.play();
  // 2.5 s, five passes of the clip, yet the list below holds one play event.
  frames(20);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->drainEvents(),
            (std::vector<AudioEvent>{{"/Engine", "beep", "play", 0}, {"/Engine", "beep", "stop", 20}}));
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndRemovalStopsAndFreesTheSource) {
  Object& o = world.createObject("Alarm");
  auto& s = o.addComponent<AudioSource>();  // playOnAwake by default; no clip
  EXPECT_FALSE(s.isPlaying());              // no clip counts as zero length
  auto& looped = o.addComponent<AudioSource>();  // plays on awake too
  looped.setLoop(true);
  // A looping source counts as playing even with no clip, which is why one of the two sources, and
  // only that one, gives a stop event on removal.
  looped.play();
  world.destroy(o);
  // The stop carries frame 1, not 0: destroy only asks for the removal, which happens in the next
  // runFrame.
  frames(1);
  EXPECT_EQ(audio->drainEvents(), (std::vector<AudioEvent>{{"/Alarm", "", "play", 0},
                                                           {"/Alarm", "", "play", 0},
                                                           {"/Alarm", "", "play", 0},
                                                           {"/Alarm", "", "stop", 1}}));
}

TEST_F(AudioTest, ListenerVolumeScalesWhatIsHeardAndZeroSilences) {
  AudioSource& s = source("Horn", "beep", true);
  s.volume = 0.5f;
  EXPECT_EQ(audio->audibleGain(s), 0.0f);  // not playing yet
  s.play();
  EXPECT_FLOAT_EQ(audio->audibleGain(s), 0.5f);
  audio->setListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->audibleGain(s), 0.25f);
  audio->setListenerVolume(0.0f);
  EXPECT_EQ(audio->audibleGain(s), 0.0f);
  EXPECT_TRUE(s.isPlaying());  // silenced, not stopped
  audio->setListenerVolume(-1.0f);
  EXPECT_EQ(audio->listenerVolume(), 0.0f);
  EXPECT_EQ(countContaining(world.log().drain(), "listener volume -1"), 1);
}

TEST_F(AudioTest, PauseFreezesPlaybackClocksAndResumesWhereTheyWere) {
  AudioSource& s = source("Horn");
  s.play();
  frames(2);  // 0.25 s played
  audio->setPaused(true);
  frames(10);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio->audibleGain(s), 0.0f);
  AudioSource& late = source("Late");
  late.play();  // started while paused: waits for the pause to end
  audio->setPaused(false);
  // Horn has 0.25 s left, two frames after the pause. Late has its whole 0.5 s to go, so it ends
  // after four.
  frames(1);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(audio->audibleGain(s), 0.0f);
  frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  frames(2);
  EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioTest, TheListenerCanMoveToAnotherObjectAtRunTime) {
  Object& camera = *world.find("Camera");
  Object& tank = world.createObject("Tank");
  AudioSource& s = source("Horn", "beep", true);
  s.play();
  // Added before the camera's listener goes, so for a moment there are two; the check after the
  // frame expects the one that is left.
  tank.addComponent<AudioListener>();
  camera.removeComponent(*camera.getComponent<AudioListener>());
  frames(1);
  ASSERT_NE(audio->activeListener(), nullptr);
  EXPECT_EQ(&audio->activeListener()->object(), &tank);
  EXPECT_GT(audio->audibleGain(s), 0.0f);
  tank.getComponent<AudioListener>()->setEnabled(false);
  EXPECT_EQ(audio->activeListener(), nullptr);
  EXPECT_EQ(audio->audibleGain(s), 0.0f);
}

TEST_F(AudioTest, MissingAndBrokenClipsWarnOncePlaySilenceAndStillRecord) {
  AudioSource& missing = source("A", "not_synthesized_yet");
  AudioSource& broken = source("B", "broken");
  AudioSource& escaping = source("C", "../../etc/passwd");
  for (int i = 0; i < 3; ++i) {
    missing.play();
    broken.play();
    escaping.play();
  }
  const auto log = world.log().drain();
  // Three plays of each source, but one warning per clip name.
  EXPECT_EQ(countContaining(log, "clip 'not_synthesized_yet' not found"), 1);
  EXPECT_EQ(countContaining(log, "clip 'broken'"), 1);
  EXPECT_EQ(countContaining(log, "'../../etc/passwd'"), 1);
  EXPECT_FALSE(missing.isPlaying());
  // Three sources played three times each: a clip that cannot be loaded still records its play
  // events.
  EXPECT_EQ(audio->drainEvents().size(), 9u);
  EXPECT_EQ(audio->clipDuration("not_synthesized_yet"), std::nullopt);
  EXPECT_EQ(audio->clipDuration("beep"), 0.5);
}

TEST_F(AudioTest, SceneFilesSetTheSourceFields) {
  ASSERT_THAT(world.loadSceneFromJson("s", Json::parse(R"({"objects":[{"name":"Siren","components":[
      {"type":"AudioSource","clip":"beep","volume":0.25,"loop":true,"pitch":2,"spatial":true}]}]})")), Succeeded());
  auto* s = world.find("Siren")->getComponent<AudioSource>();
  // Nothing here calls play(): playOnAwake is true by default, so loading the scene starts the
  // siren.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->spatial);
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
}

TEST_F(AudioTest, BadSourceSettingsAreReportedWithTheObjectAndReplaced) {
  AudioSource& s = source("Horn");
  s.setPitch(0.0f);
  s.volume = 3.0f;
  // volume is a plain field, so assigning it checks nothing; play() has to run before the log is
  // read.
  s.play();
  const auto log = world.log().drain();
  EXPECT_EQ(countContaining(log, "/Horn: AudioSource.pitch 0"), 1);
  EXPECT_EQ(countContaining(log, "/Horn: AudioSource.volume"), 1);
  EXPECT_EQ(s.pitch(), 1.0f);
  EXPECT_EQ(s.volume, 1.0f);
}

TEST(AudioOutputTest, AnUnopenableDeviceFallsBackToSilenceWithOneLogLine) {
  useNullAudioDriver();
  World world;
  AudioSystem audio(world, AudioConfig{AudioOutput::Device, "no such device"});
  EXPECT_EQ(audio.backendName(), "silent");
  const auto log = world.log().drain();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("using the silent backend"), std::string::npos) << log[0];
}

// A real OpenAL device with the library's null output: the device path runs with no sound card.
TEST(AudioOutputTest, TheOpenAlBackendPlaysClipsOnANullDevice) {
  useNullAudioDriver();
  const auto content = makeContent();
  {
    World world(WorldConfig{content});
    registerAudioTypes(world.types());
    auto& audio = world.addSystem(std::make_unique<AudioSystem>(world, AudioConfig{AudioOutput::Device, ""}));
    // Where the device cannot be opened the system falls back to the silent backend, and there is
    // nothing left here to test.
    if (audio.backendName() != "openal") GTEST_SKIP() << "no OpenAL null device here";
    world.createObject("Ears").addComponent<AudioListener>();
    auto& s = world.createObject("Horn").addComponent<AudioSource>();
    s.clip.name = "beep";
    s.spatial = true;
    s.play();
    audio.setPaused(true);
    audio.setPaused(false);
    world.runFrame(kFrame);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    // The empty log shows that neither loading the clip nor driving the device gave a warning.
    EXPECT_EQ(world.log().drain(), std::vector<std::string>{});
  }
  std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace tw::test

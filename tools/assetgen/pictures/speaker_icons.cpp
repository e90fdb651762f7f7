/*
 * Draws one loudspeaker silhouette and puts either two sound waves or a red cross beside it,
 * depending on the flag.
 */
#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {

Canvas draw_speaker(bool music_on) {
  Canvas c(128, 128);
  const Rgba ink = rgb8(28, 30, 36);
  const Rgba face = rgb8(245, 246, 250);
  const std::vector<Vec2> speaker{{14, 46}, {36, 46}, {66, 18}, {66, 110}, {36, 82}, {14, 82}};
  fill_outlined(c, speaker, linear_gradient({14, 18}, face, {66, 110}, rgb8(190, 196, 210)), ink, 7);
  if (music_on) {
    for (float radius : {22.0f, 40.0f}) {
      // An eighth of a turn either way from angle 0 centres the wave on the +x axis, facing away
      // from the speaker.
      const std::vector<Vec2> wave = arc_points({62, 64}, radius, -kTau / 8, kTau / 8, 24);
      c.fill(stroke(wave, 10 + 7), solid(ink));
      c.fill(stroke(wave, 10), solid(face));
    }
  } else {
    const Rgba cross = rgb8(235, 60, 50);
    for (auto line : {std::vector<Vec2>{{82, 46}, {114, 82}}, std::vector<Vec2>{{114, 46}, {82, 82}}}) {
      // Both ink strokes go down before either red one; otherwise the second bar's ink would cut
      // across the first bar where they meet.
      c.fill(stroke(line, 12 + 7), solid(ink));
    }
    for (auto line : {std::vector<Vec2>{{82, 46}, {114, 82}}, std::vector<Vec2>{{114, 46}, {82, 82}}}) {
      c.fill(stroke(line, 12), solid(cross));
    }
  }
  return c;
}

}  // namespace tw::assetgen

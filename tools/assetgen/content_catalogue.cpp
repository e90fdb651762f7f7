/*
 * Pairs file names with the functions that produce their contents, then renders, encodes and
 * writes them. The two lists hold just names and callables, so building them renders nothing; the
 * work happens when write_content calls make or draw. It handles sounds first, then pictures, one
 * asset at a time, and stops at the first failure, leaving files already written in place.
 */
#include "tools/assetgen/content_catalogue.h"

#include "tools/assetgen/audio/effects.h"
#include "tools/assetgen/audio/music.h"
#include "tools/assetgen/io/file_output.h"
#include "tools/assetgen/io/png_writer.h"
#include "tools/assetgen/io/wav_writer.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {

// A name must be unique within its list, since a second entry with the same name would be written
// to the same path. "gun" and "missile" can appear in both lists because sounds and textures go to
// separate folders.
std::vector<SoundAsset> sound_assets() {
  return {
      {"click1", false, make_click_bright},
      {"click2", false, make_click_soft},
      {"checkpoint", false, make_checkpoint_chime},
      {"gun", false, make_gun_shot},
      {"missile", false, make_missile_launch},
      {"explosion", false, make_explosion},
      {"engine", true, make_engine_idle_loop},
      {"music_menu", true, make_menu_music},
      {"music_level", true, make_level_music},
  };
}

// Entries that need an argument are wrapped in a lambda to fit the parameterless draw signature;
// the others are passed directly.
std::vector<PictureAsset> picture_assets() {
  return {
      {"planegreen", [] { return draw_plane_icon(PlaneColour::green); }},
      {"planered", [] { return draw_plane_icon(PlaneColour::red); }},
      {"star_full", [] { return draw_star(true); }},
      {"star_empty", [] { return draw_star(false); }},
      {"stars0", [] { return draw_star_rating(0); }},
      {"stars1", [] { return draw_star_rating(1); }},
      {"stars2", [] { return draw_star_rating(2); }},
      {"stars3", [] { return draw_star_rating(3); }},
      {"lock", draw_lock},
      {"music_on", [] { return draw_speaker(true); }},
      {"music_off", [] { return draw_speaker(false); }},
      {"arrow", draw_guidance_arrow},
      {"fuel", draw_fuel_can},
      {"icon", draw_app_icon},
      {"ctrl_wheel", draw_steering_choice},
      {"steering_wheel", draw_hud_steering_wheel},
      {"ctrl_buttons", draw_buttons_choice},
      {"ctrl_tilt", draw_tilt_choice},
      {"icon_play", draw_play_icon},
      {"icon_settings", draw_gear_icon},
      {"icon_language", draw_globe_icon},
      {"icon_controller", draw_pad_icon},
      {"icon_exit", draw_exit_icon},
      {"icon_more", draw_more_icon},
      {"icon_privacy", draw_shield_icon},
      {"arrow_left", [] { return draw_chevron(false); }},
      {"arrow_right", [] { return draw_chevron(true); }},
      {"asphalt", draw_asphalt},
      {"road_lines", draw_road_lines},
      {"facade", draw_facade},
      {"grass", draw_grass},
      {"water", draw_water},
      {"checker", draw_checker},
      {"abs1", [] { return draw_abs_icon(true); }},
      {"abs2", [] { return draw_abs_icon(false); }},
      {"tc1", [] { return draw_traction_icon(true); }},
      {"tc2", [] { return draw_traction_icon(false); }},
      {"FXF", draw_drive_all_icon},
      {"Front", draw_drive_front_icon},
      {"rear1", draw_drive_rear_icon},
      {"auto1", draw_drive_auto_icon},
      {"none", draw_drive_road_icon},
      {"offroad", draw_drive_offroad_icon},
      {"pause", draw_pause_icon},
      {"settings", draw_settings_icon},
      {"gears", draw_gears_icon},
      {"repair", draw_repair_icon},
      {"gun", draw_gun_icon},
      {"missile", draw_missile_icon},
      {"ad_card_tanks", draw_ad_card_tanks},
      {"ad_card_career", draw_ad_card_career},
      {"ad_card_fuel", draw_ad_card_fuel},
      {"ad_banner", draw_ad_banner},
      {"symbol_circle", [] { return draw_checkpoint_symbol(CheckpointSymbol::circle); }},
      {"symbol_triangle", [] { return draw_checkpoint_symbol(CheckpointSymbol::triangle); }},
      {"symbol_square", [] { return draw_checkpoint_symbol(CheckpointSymbol::square); }},
      {"symbol_diamond", [] { return draw_checkpoint_symbol(CheckpointSymbol::diamond); }},
      {"symbol_star", [] { return draw_checkpoint_symbol(CheckpointSymbol::star); }},
      {"symbol_cross", [] { return draw_checkpoint_symbol(CheckpointSymbol::cross); }},
  };
}

// On success the result lists sounds, then pictures, in catalogue order. On failure the caller
// gets only the error, not the paths written so far.
Result<std::vector<std::filesystem::path>> write_content(const std::filesystem::path& content_dir) {
  using R = Result<std::vector<std::filesystem::path>>;
  std::vector<std::filesystem::path> written;
  // The temporary list lives for the whole loop, so the reference stays valid.
  for (const SoundAsset& asset : sound_assets()) {
    // The sound is local to one pass, so rendered buffers do not pile up across the catalogue.
    const Sound sound = asset.make();
    // The cast is explicit because brace initialisation rejects narrowing from int. One second at
    // 22050 Hz becomes 44100 data bytes after a 44-byte header.
    auto wav = encode_wav({static_cast<std::uint32_t>(sound.sample_rate), to_pcm16(sound.samples)});
    // The encoder is not told which asset it is handling, so the name is put in front of its
    // detail while the step is kept.
    if (!wav.ok()) return R::failed(wav.failure().step, asset.name + ": " + wav.failure().detail);
    const auto path = content_dir / "sounds" / (asset.name + ".wav");
    // A write failure is passed on unchanged, without the asset name added.
    if (auto s = write_file(path, *wav); !s.ok()) return s.failure();
    // Recorded after the write has succeeded, so the list holds no path whose write reported an
    // error.
    written.push_back(path);
  }
  for (const PictureAsset& asset : picture_assets()) {
    // The canvas is a temporary that lasts until this statement ends, which covers the whole
    // encoding call.
    auto png = encode_png(asset.draw().to_image());
    if (!png.ok()) return R::failed(png.failure().step, asset.name + ": " + png.failure().detail);
    const auto path = content_dir / "textures" / (asset.name + ".png");
    if (auto s = write_file(path, *png); !s.ok()) return s.failure();
    written.push_back(path);
  }
  // Moving hands over the path list without copying its strings.
  return R(std::move(written));
}

}  // namespace tw::assetgen

#pragma once
// Every picture the game loads, as a function that draws it.
#include "tools/assetgen/raster/canvas.h"

namespace tw::assetgen {

enum class PlaneColour { green, red };
enum class CheckpointSymbol { circle, triangle, square, diamond, star, cross };

// HUD and menu icons (128x128 unless noted).
Canvas draw_plane_icon(PlaneColour colour);
Canvas draw_star(bool filled);
Canvas draw_star_rating(int filled_stars);  // 384x128, filled_stars in [0, 3]
Canvas draw_lock();
Canvas draw_speaker(bool music_on);
Canvas draw_guidance_arrow();
Canvas draw_fuel_can();
Canvas draw_app_icon();  // 256x256
// The steering choices (256x256) and the front end's button icons.
Canvas draw_steering_choice();
Canvas draw_hud_steering_wheel();  // the driving HUD's on-screen wheel
Canvas draw_buttons_choice();
Canvas draw_tilt_choice();
Canvas draw_play_icon();
Canvas draw_gear_icon();
Canvas draw_globe_icon();
Canvas draw_pad_icon();
Canvas draw_exit_icon();
Canvas draw_more_icon();
Canvas draw_shield_icon();
Canvas draw_chevron(bool right);
// The checkpoint colours' symbols, white with a dark edge, for the game to tint.
Canvas draw_checkpoint_symbol(CheckpointSymbol symbol);

// The career HUD's buttons (128x128): driving aids in each state, and the in-level buttons.
Canvas draw_abs_icon(bool on);
Canvas draw_traction_icon(bool on);
Canvas draw_drive_all_icon();
Canvas draw_drive_front_icon();
Canvas draw_drive_rear_icon();
Canvas draw_drive_auto_icon();
Canvas draw_drive_road_icon();
Canvas draw_drive_offroad_icon();
Canvas draw_pause_icon();
Canvas draw_settings_icon();
Canvas draw_gears_icon();
Canvas draw_repair_icon();
Canvas draw_gun_icon();
Canvas draw_missile_icon();

// House advertisements: full-screen cards (512x288) and a banner strip (1024x64).
Canvas draw_ad_card_tanks();
Canvas draw_ad_card_career();
Canvas draw_ad_card_fuel();
Canvas draw_ad_banner();

// Tileable surfaces for the city (256x256 unless noted).
Canvas draw_asphalt();
Canvas draw_road_lines();
Canvas draw_facade();
Canvas draw_grass();
Canvas draw_water();
Canvas draw_checker();  // 64x64

}  // namespace tw::assetgen

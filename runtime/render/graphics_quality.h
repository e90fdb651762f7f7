#pragma once
// What the 3D view may cost. A software rasteriser pays for every pixel shaded, so the lower
// settings shade fewer of them: a smaller shadow map over a shorter distance, and the 3D scene
// drawn at a fraction of the window's size and scaled up (the HUD stays at full size).
#include <optional>
#include <string_view>

namespace tw {

enum class GraphicsQuality { Low, Medium, High };

struct QualityProfile {
  int shadowMapSize;           // texels a side; 0: no shadows
  float shadowDistanceScale;   // times the scene's shadow distance
  float renderScale;           // the 3D scene's size relative to the window, 0.25..1
};

QualityProfile profileOf(GraphicsQuality q);
std::string_view qualityName(GraphicsQuality q);
std::optional<GraphicsQuality> qualityFromName(std::string_view name);
// Whether a GL renderer string names a rasteriser running on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);
// The default for a GL renderer string: software rasterisers get Low, everything else High.
GraphicsQuality defaultQualityFor(std::string_view glRenderer);
// The same for a phone's browser: a phone's GPU shares its power and heat with everything else,
// so a hardware one starts at Medium; a software rasteriser still gets Low.
GraphicsQuality defaultQualityForPhone(std::string_view glRenderer);

}  // namespace tw

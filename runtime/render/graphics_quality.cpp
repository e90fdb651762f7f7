/*
 * Maps quality levels to their cost settings and names, and picks a starting level from the GL
 * renderer string. Both default functions rest on isSoftwareRasteriser, so a new software renderer
 * name is added in one place.
 */
#include "runtime/render/graphics_quality.h"

namespace tw {

QualityProfile profileOf(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::Low: return {512, 0.5f, 0.5f};
    case GraphicsQuality::Medium: return {1024, 0.8f, 0.75f};
    case GraphicsQuality::High: break;
  }
  // High leaves the switch and lands here, as would a value outside the enum.
  return {2048, 1.0f, 1.0f};
}

std::string_view qualityName(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::Low: return "low";
    case GraphicsQuality::Medium: return "medium";
    case GraphicsQuality::High: break;
  }
  return "high";
}

std::optional<GraphicsQuality> qualityFromName(std::string_view name) {
  // Compares against qualityName, so the two directions cannot drift apart. The match is exact and
  // case-sensitive: "Low" gives nothing.
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    if (name == qualityName(q)) return q;
  return std::nullopt;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  // Searched as substrings, because drivers surround the name with further details.
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (glRenderer.find(software) != std::string_view::npos) return true;
  return false;
}

GraphicsQuality defaultQualityFor(std::string_view glRenderer) {
  return isSoftwareRasteriser(glRenderer) ? GraphicsQuality::Low : GraphicsQuality::High;
}

GraphicsQuality defaultQualityForPhone(std::string_view glRenderer) {
  return defaultQualityFor(glRenderer) == GraphicsQuality::Low ? GraphicsQuality::Low : GraphicsQuality::Medium;
}

}  // namespace tw

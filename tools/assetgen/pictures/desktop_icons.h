#pragma once
// The game's icon for the desktop's icon theme: the same picture the game shows, at the sizes
// the hicolor theme looks in, each shrunk by averaging the pixels it covers.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/result.h"
#include "tools/assetgen/io/png_writer.h"

namespace tw::assetgen {

inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A square image scaled to size x size (size <= the image's), averaging in premultiplied alpha so
// transparent edges do not darken.
Image8 shrink(const Image8& image, int size);

// Writes hicolor/NxN/apps/NAME.png below `dir` for every size; returns the written paths.
Result<std::vector<std::filesystem::path>> write_desktop_icons(const std::filesystem::path& dir, const std::string& name);

}  // namespace tw::assetgen

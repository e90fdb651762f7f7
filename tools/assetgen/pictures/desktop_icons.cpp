/*
 * Renders the app icon once at full size, then shrinks, encodes and saves it for each theme size.
 * shrink is an area average that weights colour by alpha, and write_desktop_icons passes its
 * result through encode_png to write_file.
 */
#include "tools/assetgen/pictures/desktop_icons.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/io/file_output.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {

Image8 shrink(const Image8& image, int size) {
  Image8 out{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  // Taken from the width alone, hence the need for a square image. From 256 to 48 it is 5.33, so
  // target pixel 1 covers source 5.33 to 10.67: pixels 5 and 10 count two thirds, 6 to 9 fully.
  const double scale = static_cast<double>(image.width) / size;  // source pixels per target pixel
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0}, area = 0;
      const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
      // The min keeps a rounding error in y1 from reaching past the last row.
      for (int sy = static_cast<int>(y0); sy < std::min<int>(image.height, static_cast<int>(std::ceil(y1))); ++sy)
        for (int sx = static_cast<int>(x0); sx < std::min<int>(image.width, static_cast<int>(std::ceil(x1))); ++sx) {
          // How much of this source pixel the target pixel covers.
          const double w = (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0)) *
                           (std::min<double>(sy + 1, y1) - std::max<double>(sy, y0));
          const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += w * a * p[c];
          sum[3] += w * a;
          area += w;
        }
      std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const double alpha = area > 0 ? sum[3] / area : 0;
      // Dividing by the summed alpha undoes the weighting: half opaque white, half transparent
      // stays 255 white, with alpha 128.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0)) : 0);
      q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha * 255.0, 0.0, 255.0)));
    }
  return out;
}

Result<std::vector<std::filesystem::path>> write_desktop_icons(const std::filesystem::path& dir, const std::string& name) {
  using R = Result<std::vector<std::filesystem::path>>;
  const Image8 full = draw_app_icon().to_image();
  std::vector<std::filesystem::path> written;
  for (int size : kDesktopIconSizes) {
    auto png = encode_png(size == full.width ? full : shrink(full, size));
    if (!png.ok()) return R::failed(png.failure().step, "icon " + std::to_string(size) + ": " + png.failure().detail);
    const std::string n = std::to_string(size);
    const auto path = dir / "hicolor" / (n + "x" + n) / "apps" / (name + ".png");
    // Stops at the first failure; icons saved before it stay on disk.
    if (auto s = write_file(path, *png); !s.ok()) return s.failure();
    written.push_back(path);
  }
  return R(std::move(written));
}

}  // namespace tw::assetgen

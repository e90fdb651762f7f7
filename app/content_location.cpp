/*
 * Chooses the game's content directory by testing candidates in order and taking the first that
 * holds both scenes and language tables. The places come from the running process and from
 * build-time macros; an explicit directory replaces all of them. Each directory tried is noted
 * with its reason, and those notes become the error text when none fits.
 */
#include "app/content_location.h"

#include <system_error>

#include "app/app_places.h"

namespace tw::app {
namespace {

std::filesystem::path canonicalOrSame(const std::filesystem::path& p) {
  // The error code form does not throw on a filesystem error; the path is then used as it was
  // given.
  std::error_code ec;
  std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

bool isContentDir(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec) && std::filesystem::is_directory(dir / "lang", ec);
}

ContentSearch findContent(const ContentPlaces& places, const std::optional<std::filesystem::path>& explicitDir) {
  ContentSearch out;
  std::vector<std::pair<std::filesystem::path, std::string>> candidates;
  if (explicitDir) {
    candidates.push_back({*explicitDir, "--content"});
  } else {
    const std::filesystem::path exeDir = canonicalOrSame(places.executable).parent_path();
    // Both sides are made canonical, so a symlink or ".." in either path does not hide a match.
    if (!places.buildDir.empty() && exeDir == canonicalOrSame(places.buildDir))
      candidates.push_back({places.sourceContent, "the source tree of this build"});
    // An executable at /opt/x/bin/app looks under /opt/x/share.
    candidates.push_back({exeDir.parent_path() / "share" / kAppId, "beside the executable"});
    candidates.push_back({places.installPrefix / "share" / kAppId, "the install prefix"});
  }
  for (const auto& [dir, why] : candidates) {
    out.looked.push_back(dir.string() + " (" + why + ")");
    if (isContentDir(dir)) {
      out.found = canonicalOrSame(dir);
      return out;
    }
  }
  out.error = "no game content (scenes/ and lang/) found; looked in ";
  for (std::size_t k = 0; k < out.looked.size(); ++k) out.error += (k ? ", " : "") + out.looked[k];
  if (!explicitDir) out.error += "; pass --content DIR";
  return out;
}

ContentPlaces thisBuildsPlaces(const char* argv0) {
  ContentPlaces p;
  std::error_code ec;
  p.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc, argv0 is resolved against the current directory.
  if (ec && argv0) p.executable = std::filesystem::absolute(argv0, ec);
  p.buildDir = TW_BUILD_DIR;
  p.sourceContent = TW_CONTENT_DIR;
  p.installPrefix = TW_INSTALL_PREFIX;
  return p;
}

}  // namespace tw::app

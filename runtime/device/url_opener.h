#pragma once
// Opens external pages (the store page, the developer page, the privacy page) in the desktop's
// browser. Only the https addresses listed in content/device/links.json may be opened: a scene,
// the console or a damaged file can ask for anything, and a URL handed to a desktop opener can
// start programs (file:, javascript:, custom schemes), so everything else is refused and logged.
//
// The opener never goes through a shell: the address is one argument of an exec'd program.
// Headless runs and tests record what would have opened instead of launching anything.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Log;
}

namespace tw::device {

// The names of the configured pages.
inline constexpr std::string_view kRateLink = "rate";            // the game's page in the store
inline constexpr std::string_view kDeveloperLink = "developer";  // the maker's page in the store
inline constexpr std::string_view kPrivacyLink = "privacy";      // the privacy policy

// The configured addresses by name.
struct LinkConfig {
  std::map<std::string, std::string, std::less<>> links;
};

struct LinkConfigLoad {
  LinkConfig config;
  std::vector<std::string> problems;  // each names the file and the entry
};

// Reads {"links": {"rate": "https://...", ...}}; an entry that is not an acceptable https
// address is dropped with a problem line, so it can never be opened.
[[nodiscard]] LinkConfigLoad loadLinkConfig(const std::filesystem::path& file);
[[nodiscard]] LinkConfigLoad parseLinkConfig(std::string_view json, const std::string& source);

// Whether `url` has the shape we are willing to hand to a browser at all: https, a host, no
// control characters, no spaces, no backslashes, at most kMaxUrlLength bytes. Empty: acceptable;
// otherwise the reason.
inline constexpr std::size_t kMaxUrlLength = 2048;
std::string whyUnacceptable(std::string_view url);

class UrlOpener {
 public:
  // Launches the address; returns false when the launch itself failed.
  using Launcher = std::function<bool(const std::string& url)>;

  UrlOpener(Log& log, LinkConfig config, Launcher launcher);

  // Opens the configured address of that name; false (and a log line) when there is none.
  bool openLink(std::string_view name);
  // Opens `url` only if it is exactly one of the configured addresses.
  bool open(std::string_view url);

  const LinkConfig& config() const { return config_; }
  // Addresses handed to the launcher since the last call (the console's `urls`).
  std::vector<std::string> takeOpened();

 private:
  Log& log_;
  LinkConfig config_;
  Launcher launcher_;
  std::vector<std::string> opened_;
};

// Runs `xdg-open URL` by fork and exec (no shell), without waiting for the browser.
bool launchWithDesktopOpener(const std::string& url);

}  // namespace tw::device

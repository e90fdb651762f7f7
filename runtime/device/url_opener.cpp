#include "runtime/device/url_opener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>


#include <nlohmann/json.hpp>
#include "runtime/core/bounded_file.h"
#include "runtime/core/log.h"

extern char** environ;

namespace tw::device {
using Json = nlohmann::json;

std::string whyUnacceptable(std::string_view url) {
  if (url.size() > kMaxUrlLength) return "longer than " + std::to_string(kMaxUrlLength) + " bytes";
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "contains a control character";
    if (c == ' ' || c == '\\' || c == '"' || c == '\'' || c == '`') return "contains a character URLs do not hold";
  }
  constexpr std::string_view scheme = "https://";
  if (url.substr(0, scheme.size()) != scheme) return "not an https address";
  const std::string_view rest = url.substr(scheme.size());
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty()) return "has no host";
  if (host.find('@') != std::string_view::npos) return "carries credentials";
  return {};
}

LinkConfigLoad parseLinkConfig(std::string_view json, const std::string& source) {
  LinkConfigLoad out;
  const Json doc = Json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("links") || !doc["links"].is_object()) {
    out.problems.push_back(source + ": expects {\"links\": {\"name\": \"https://...\"}}");
    return out;
  }
  for (auto it = doc["links"].begin(); it != doc["links"].end(); ++it) {
    if (!it.value().is_string()) {
      out.problems.push_back(source + ": links." + it.key() + ": expects a string");
      continue;
    }
    const std::string url = it.value().get<std::string>();
    if (const std::string why = whyUnacceptable(url); !why.empty()) {
      out.problems.push_back(source + ": links." + it.key() + ": " + why);
      continue;
    }
    out.config.links[it.key()] = url;
  }
  return out;
}

LinkConfigLoad loadLinkConfig(const std::filesystem::path& file) {
  const Result<std::string> text = readBoundedFile(file, kContentFile);
  if (!text) {
    LinkConfigLoad out;
    out.problems.push_back(text.failure().detail + "; no external page can be opened");
    return out;
  }
  return parseLinkConfig(*text, file.string());
}

UrlOpener::UrlOpener(Log& log, LinkConfig config, Launcher launcher)
    : log_(log), config_(std::move(config)), launcher_(std::move(launcher)) {}

bool UrlOpener::openLink(std::string_view name) {
  auto it = config_.links.find(name);
  if (it == config_.links.end()) {
    log_.warning("no address is configured for the link '" + std::string(name) + "'; nothing opened");
    return false;
  }
  return open(it->second);
}

namespace {
// A log line must not carry what it refuses verbatim: a control character could forge lines.
std::string printable(std::string_view url) {
  std::string out;
  for (const char c : url.substr(0, 120)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > 120) out += "... (" + std::to_string(url.size()) + " bytes)";
  return out;
}
}  // namespace

bool UrlOpener::open(std::string_view url) {
  if (const std::string why = whyUnacceptable(url); !why.empty()) {
    log_.warning("refused to open '" + printable(url) + "': " + why);
    return false;
  }
  bool listed = false;
  for (const auto& [name, address] : config_.links) listed |= address == url;
  if (!listed) {
    log_.warning("refused to open '" + printable(url) + "': not one of the configured addresses");
    return false;
  }
  opened_.emplace_back(url);
  if (launcher_ && !launcher_(std::string(url))) {
    log_.warning("the desktop's opener could not be started for '" + printable(url) + "'");
    return false;
  }
  return true;
}

std::vector<std::string> UrlOpener::takeOpened() {
  std::vector<std::string> out = std::move(opened_);
  opened_.clear();
  return out;
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, tw_open_in_new_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  w.opener = null;  // the new page gets no handle on the game's
  return 1;
});
// clang-format on
#endif

bool launchWithDesktopOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In a page the browser itself is the opener: a new tab, with no way back into the game's page.
  // A refused pop-up (no gesture behind the tap) reads as "not opened".
  return tw_open_in_new_tab(url.c_str()) != 0;
#endif
  // Exec'd directly with the address as its single argument: nothing in it is ever parsed by a
  // shell. SIGCHLD is left alone; the child is reaped by a short wait for its exit, since
  // xdg-open hands the page to the browser and returns at once.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    usleep(20000);
  }
  return true;  // still running after a second: the browser took over; it is reaped at exit
}

}  // namespace tw::device

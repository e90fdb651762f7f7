#pragma once
// The XDG base directories (data, config, state) for an application directory named by the
// caller: the runtime does not know which game it runs.
#include <filesystem>
#include <string_view>

namespace tw::prefs {

enum class XdgBase { Data, Config, State, Cache };

// $XDG_DATA_HOME/APP/ when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/APP/
// (config: XDG_CONFIG_HOME, ~/.config; state: XDG_STATE_HOME, ~/.local/state; cache:
// XDG_CACHE_HOME, ~/.cache). Empty when
// neither is usable; whoever opens it then reports that.
[[nodiscard]] std::filesystem::path defaultDir(XdgBase base, std::string_view app);
[[nodiscard]] inline std::filesystem::path defaultDataDir(std::string_view app) { return defaultDir(XdgBase::Data, app); }

// The same rule on given values (null means unset), so it can be checked without the environment.
[[nodiscard]] std::filesystem::path dirFrom(XdgBase base, const char* xdgHome, const char* home, std::string_view app);
[[nodiscard]] inline std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home, std::string_view app) {
    return dirFrom(XdgBase::Data, xdgDataHome, home, app);
}

}  // namespace tw::prefs

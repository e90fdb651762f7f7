#include "runtime/prefs/data_dir.h"

#include <cstdlib>

namespace tw::prefs {
namespace {

bool isAbsolute(const char* value) { return value != nullptr && std::filesystem::path(value).is_absolute(); }

struct BaseRule {
    const char* variable;
    const char* underHome;
};

BaseRule ruleOf(XdgBase base) {
    switch (base) {
        case XdgBase::Data: return {"XDG_DATA_HOME", ".local/share"};
        case XdgBase::Config: return {"XDG_CONFIG_HOME", ".config"};
        case XdgBase::State: return {"XDG_STATE_HOME", ".local/state"};
        case XdgBase::Cache: return {"XDG_CACHE_HOME", ".cache"};
    }
    return {"XDG_DATA_HOME", ".local/share"};
}

}  // namespace

std::filesystem::path dirFrom(XdgBase base, const char* xdgHome, const char* home, std::string_view app) {
    // The XDG rule says relative values are invalid and must be ignored, not resolved against
    // whatever the working directory happens to be.
    if (app.empty()) return {};
    if (isAbsolute(xdgHome)) {
        return std::filesystem::path(xdgHome) / app / "";
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ruleOf(base).underHome / app / "";
    }
    return {};
}

std::filesystem::path defaultDir(XdgBase base, std::string_view app) {
    return dirFrom(base, std::getenv(ruleOf(base).variable), std::getenv("HOME"), app);
}

}  // namespace tw::prefs

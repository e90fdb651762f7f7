#include "runtime/prefs/data_dir.h"

#include <cstdlib>

namespace tw::prefs {
namespace {

bool isAbsolute(const char* value) { return value != nullptr && std::filesystem::path(value).is_absolute(); }

}  // namespace

std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home) {
    // The XDG rule says relative values are invalid and must be ignored, not resolved against
    // whatever the working directory happens to be.
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "treadwing" / "";
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "treadwing" / "";
    }
    return {};
}

std::filesystem::path defaultDataDir() {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace tw::prefs

#include "runtime/prefs/damaged_files.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace tw::prefs {
namespace {

// The database file itself ("") goes last: if a sibling cannot be moved the database stays next
// to its journal. A journal left beside a fresh database could be replayed into it.
constexpr std::array<std::string_view, 4> kSuffixes = {"-wal", "-shm", "-journal", ""};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// Two damaged files within one second must not overwrite each other: rename() would replace.
std::filesystem::path unusedTarget(const std::filesystem::path& file, const std::string& stamp) {
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + stamp + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        bool taken = false;
        for (std::string_view suffix : kSuffixes) {
            taken = taken || pathExists(withSuffix(candidate, suffix));
        }
        if (!taken) {
            return candidate;
        }
    }
}

}  // namespace

MoveAsideResult moveDamagedAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    const std::filesystem::path target = unusedTarget(file, utcStamp(now));
    for (std::string_view suffix : kSuffixes) {
        const std::filesystem::path from = withSuffix(file, suffix);
        if (!pathExists(from)) {
            continue;
        }
        const std::filesystem::path to = withSuffix(target, suffix);
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            return MoveAsideResult::failed("rename",
                                           "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
        }
    }
    return target;
}

}  // namespace tw::prefs

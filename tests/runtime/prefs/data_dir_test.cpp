/*
 * Runs tables of inputs through the functions that choose an application's per-user directory. The
 * XDG value and home are passed as plain arguments, so no environment variable has to be set. An
 * absolute XDG path wins, otherwise a fallback under an absolute home is used, and with neither
 * the result is an empty path.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/prefs/data_dir.h"

namespace tw::prefs {
namespace {

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // The trailing slash is part of the expectation: path equality compares element by element,
    // and a final slash adds an empty last element, so "/x/data/treadwing" would not match.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/treadwing/"},
        {nullptr, "/home/u", "/home/u/.local/share/treadwing/"},
        {"", "/home/u", "/home/u/.local/share/treadwing/"},
        {"relative/data", "/home/u", "/home/u/.local/share/treadwing/"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataDirFrom(c.xdg, c.home, "treadwing"), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDirTest, ConfigAndStateHaveTheirOwnFallbacksAndTheAppNamesTheDirectory) {
    struct Case {
        XdgBase base;
        const char* xdg;
        const char* app;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {XdgBase::Config, "/x/config", "game", "/x/config/game/"},
        {XdgBase::Config, nullptr, "game", "/home/u/.config/game/"},
        {XdgBase::State, "/x/state", "game", "/x/state/game/"},
        {XdgBase::State, "state", "game", "/home/u/.local/state/game/"},
        {XdgBase::Data, "/x/data", "", ""},  // no application, no directory of its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dirFrom(c.base, c.xdg, "/home/u", c.app), c.expected)
            << static_cast<int>(c.base) << " " << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace tw::prefs

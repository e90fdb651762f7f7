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
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/treadwing/"},
        {nullptr, "/home/u", "/home/u/.local/share/treadwing/"},
        {"", "/home/u", "/home/u/.local/share/treadwing/"},
        {"relative/data", "/home/u", "/home/u/.local/share/treadwing/"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataDirFrom(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace tw::prefs

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"
#include "tests/runtime/prefs/prefs_test_support.h"

namespace tw::prefs {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::IsEmpty;

// Writes counter values in a loop and reports each one after setInt returned, until killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int reportFd) {
    OpenResult opened = PrefsStore::open(dir, {});
    if (!opened.ok()) _exit(2);
    for (int32_t i = 1; i < 10'000'000; ++i) {
        if (!opened->store.trySetInt("counter", i).ok()) _exit(3);
        opened->store.setInt("filler-" + std::to_string(i % 50), i);  // more pages, more to tear
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

using CrashTest = testing::PrefsDirTest;

TEST_F(CrashTest, WriterKilledMidLoopLeavesASoundDatabaseWithItsCommittedValue) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(dir_, fds[1]);
        }
        close(fds[1]);
        std::optional<int32_t> lastReported;
        int32_t value = 0;
        // Kill at a different depth each round so the signal lands in different parts of a write.
        for (int received = 0; received < 40 + 97 * round && read(fds[0], &value, sizeof value) == sizeof value;) {
            lastReported = value;
            ++received;
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);
        while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
        close(fds[0]);
        ASSERT_TRUE(lastReported.has_value());

        EXPECT_THAT(testing::rawQuery(dbFile(), "PRAGMA integrity_check"), ElementsAre("ok"));
        PrefsStore store = openStore();
        // The child may have committed one more value than it managed to report.
        EXPECT_THAT(store.getInt("counter"), AnyOf(Eq(*lastReported), Eq(*lastReported + 1)));
        EXPECT_THAT(damagedFiles(), IsEmpty());
    }
}

}  // namespace
}  // namespace tw::prefs

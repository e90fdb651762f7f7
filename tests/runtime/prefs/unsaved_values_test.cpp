// A write the disk refuses (locked, full or read-only) must not lose the value for the running
// game, must tell the caller, and must reach the disk once writes work again.
#include <sqlite3.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"
#include "tests/runtime/prefs/prefs_test_support.h"

namespace tw::prefs {
namespace {

using UnsavedValuesTest = testing::PrefsDirTest;

// Holds the database's write lock, so every write of the store fails as on a read-only disk
// (permissions do not stop root, so a lock is the portable way to refuse writes).
class WriteBlocker {
public:
    explicit WriteBlocker(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteBlocker() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    bool ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

TEST_F(UnsavedValuesTest, ARefusedWriteIsKeptReportedOnceAndWrittenWhenTheDiskTakesItAgain) {
    PrefsStore store = openStore();
    store.setInt("Coins", 1);
    int failures = 0;
    store.onSaveFailure([&](std::string_view) { ++failures; });

    WriteBlocker blocker(dbFile());
    ASSERT_TRUE(blocker.ok());
    // The disk refuses: the caller hears of it, the game still reads what it wrote.
    const WriteResult refused = store.trySetInt("Coins", 250);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().step, "write");
    EXPECT_NE(refused.failure().detail.find("kept for this run only"), std::string::npos) << refused.failure().detail;
    EXPECT_FALSE(store.trySetInt("Level", 4).ok());
    EXPECT_EQ(store.getInt("Coins"), 250);
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_EQ(store.unsavedCount(), 2u);
    EXPECT_EQ(failures, 1) << "the player is told once, not per write";

    // Space comes back: the next retry writes everything kept.
    blocker.release();
    EXPECT_TRUE(store.retryUnsaved().ok());
    EXPECT_EQ(store.unsavedCount(), 0u);
    PrefsStore reopened = openStore();
    EXPECT_EQ(reopened.getInt("Coins"), 250);
    EXPECT_EQ(reopened.getInt("Level"), 4);
}

TEST_F(UnsavedValuesTest, ALaterSuccessfulWriteCarriesTheKeptValuesWithIt) {
    PrefsStore store = openStore();
    {
        WriteBlocker blocker(dbFile());
        ASSERT_TRUE(blocker.ok());
        EXPECT_FALSE(store.trySetInt("Coins", 9).ok());
    }
    EXPECT_TRUE(store.trySetInt("Sound", 1).ok());
    EXPECT_EQ(store.unsavedCount(), 0u);
    EXPECT_EQ(openStore().getInt("Coins"), 9);
}

TEST_F(UnsavedValuesTest, AnImmutableDatabaseFileNeverAnswersOkForAValueItLoses) {
    {
        PrefsStore store = openStore();
        store.setInt("Coins", 1);
    }
    // An immutable file takes no writes even from root; without the attribute there is no such case.
    const std::string file = dbFile().string();
    if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "chattr +i is not available here";
    WriteResult written;
    int32_t afterReopen = 0;
    {
        OpenResult r = PrefsStore::open(dir_, logger());
        ASSERT_TRUE(r.ok()) << r.failure().message();
        EXPECT_EQ(r->store.getInt("Coins"), 1);
        written = r->store.trySetInt("Coins", 9);
        EXPECT_EQ(r->store.getInt("Coins"), 9) << "the run goes on with the value";
    }
    {
        OpenResult again = PrefsStore::open(dir_, logger());
        afterReopen = again.ok() ? again->store.getInt("Coins") : -1;
    }
    (void)std::system(("chattr -i '" + file + "'").c_str());
    EXPECT_FALSE(written.ok() && afterReopen != 9) << "answered ok, but the next start reads " << afterReopen;
    EXPECT_FALSE(written.ok()) << "an immutable file cannot take the value";
}

}  // namespace
}  // namespace tw::prefs

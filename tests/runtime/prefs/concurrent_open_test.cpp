// Several game instances started together on one fresh data folder: each must get the real store
// (waiting for the others' locks), none may fall back to memory and lose what the player does.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"
#include "tests/runtime/prefs/prefs_test_support.h"

namespace tw::prefs {
namespace {

using ConcurrentOpenTest = testing::PrefsDirTest;

TEST_F(ConcurrentOpenTest, ADatabaseAnotherInstanceHoldsLockedIsWaitedFor) {
    // Another instance is creating the database: it holds the whole file for a second.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    OpenResult r = PrefsStore::open(dir_, logger());
    release.join();
    ASSERT_TRUE(r.ok()) << r.failure().message();
    EXPECT_FALSE(r->readOnly.has_value());
    EXPECT_TRUE(r->store.trySetInt("Coins", 5).ok());
}

TEST_F(ConcurrentOpenTest, TwentyInstancesOnAFreshFolderEachOpenTheStoreAndKeepEveryValue) {
    constexpr int kInstances = 20, kValues = 50;
    std::atomic<int> failedOpens{0}, failedWrites{0};
    std::vector<std::thread> instances;
    for (int i = 0; i < kInstances; ++i) {
        instances.emplace_back([&, i] {
            OpenResult r = PrefsStore::open(dir_, {});
            if (!r.ok() || r->readOnly) {
                ++failedOpens;
                return;
            }
            for (int v = 0; v < kValues; ++v) {
                const std::string key = "i" + std::to_string(i) + "_" + std::to_string(v);
                // A write refused while another holds the lock is kept and retried by the next one.
                if (!r->store.trySetInt(key, v).ok()) ++failedWrites;
            }
            // As the game does every few seconds: the kept values go once the others let go.
            for (int retry = 0; retry < 200 && r->store.unsavedCount() > 0; ++retry) {
                if (!r->store.retryUnsaved().ok()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
    }
    for (std::thread& t : instances) t.join();
    EXPECT_EQ(failedOpens.load(), 0);
    const std::vector<std::string> count = testing::rawQuery(dbFile(), "SELECT COUNT(*) FROM prefs");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0], std::to_string(kInstances * kValues)) << failedWrites.load() << " writes were refused on the way";
}

TEST_F(ConcurrentOpenTest, ADatabaseAnotherInstanceIsCreatingIsNeverTakenForDamaged) {
    // An instance that looked at the schema while another created it saw a version and no table,
    // moved the new database aside as damaged, and the values others wrote into it were lost.
    constexpr int kRounds = 20, kInstances = 20;
    for (int round = 0; round < kRounds; ++round) {
        const std::filesystem::path folder = dir_ / std::to_string(round);
        std::vector<std::string> lines;
        std::mutex linesMutex;
        std::vector<std::thread> instances;
        for (int i = 0; i < kInstances; ++i) {
            instances.emplace_back([&, i] {
                OpenResult r = PrefsStore::open(folder, [&](std::string_view line) {
                    const std::lock_guard lock(linesMutex);
                    lines.emplace_back(line);
                });
                if (r.ok()) {
                    (void)r->store.trySetInt("i" + std::to_string(i), i);
                }
            });
        }
        for (std::thread& t : instances) t.join();
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("damaged"), std::string::npos) << "round " << round << ": " << line;
        }
        if (HasFailure()) return;
    }
}

TEST_F(ConcurrentOpenTest, AStandInForAStoreThatCouldNotBeOpenedNeverSaysSaved) {
    PrefsStore stand = PrefsStore::inMemoryInstead("the preferences could not be opened (locked)");
    const WriteResult w = stand.trySetInt("Coins", 7);
    EXPECT_FALSE(w.ok());
    EXPECT_NE(w.failure().detail.find("'Coins' not saved: the preferences could not be opened (locked); kept for this run only"),
              std::string::npos)
        << w.failure().detail;
    EXPECT_EQ(stand.getInt("Coins"), 7) << "the run goes on with the value";
}

}  // namespace
}  // namespace tw::prefs

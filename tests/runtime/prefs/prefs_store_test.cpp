/*
 * Checks the integer preference store both on a real database file and in memory. The file tests
 * write through one store, then read back through a second store on the same directory or through
 * raw SQL, so a value that lived only in the first store's memory would be noticed. The in-memory
 * tests cover rejected keys, moving a store and use through the base interface.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"
#include "tests/runtime/prefs/prefs_test_support.h"

namespace tw::prefs {
namespace {

using testing::PrefsDirTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

const std::vector<std::pair<std::string, int32_t>> kEntries = {
    {"volume", 7},
    {"Volume", -1},  // keys differing only in case are distinct
    {"VOLUME", std::numeric_limits<int32_t>::min()},
    {"max", std::numeric_limits<int32_t>::max()},
    {"zero", 0},
    {"it's; DROP TABLE prefs; --\"x\"", 42},  // stored verbatim, never part of the SQL
    {"\xE6\x97\xA5\xE6\x9C\xAC", -123456},   // non-ASCII UTF-8
};

using PrefsStoreTest = PrefsDirTest;

TEST_F(PrefsStoreTest, ValuesSurviveReopenExactlyAsWritten) {
    {
        // The scope destroys this store before the second one opens, so the values checked after
        // it must come from the file.
        PrefsStore store = openStore();
        store.setInt("volume", 3);  // overwritten below: the last write wins
        for (const auto& [key, value] : kEntries) {
            store.setInt(key, value);
        }
        // The default 99 is not among the stored values, so a lost key shows up as a mismatch
        // instead of passing by chance.
        for (const auto& [key, value] : kEntries) {
            EXPECT_EQ(store.getInt(key, 99), value) << key;
        }
    }
    PrefsStore reopened = openStore();
    for (const auto& [key, value] : kEntries) {
        EXPECT_EQ(reopened.getInt(key, 99), value) << key;
    }
    // Compares the whole key column: "volume" was written twice but must be one row, giving seven
    // rows for seven entries. The match ignores order because the SELECT has no ORDER BY.
    std::vector<std::string> keys;
    for (const auto& entry : kEntries) keys.push_back(entry.first);
    EXPECT_THAT(testing::rawQuery(dbFile(), "SELECT key FROM prefs"), UnorderedElementsAreArray(keys));
    EXPECT_THAT(logLines_, IsEmpty());
}

TEST_F(PrefsStoreTest, MissingKeysGiveTheDefaultAndAreNotCreated) {
    PrefsStore store = openStore();
    store.setInt("present", 5);
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getInt("absent", -17), -17);
    EXPECT_EQ(store.getInt("PRESENT", 8), 8);
    // The store is still open here, so the row must already be visible to another connection, and
    // the reads of "absent" and "PRESENT" must have added none.
    EXPECT_THAT(testing::rawQuery(dbFile(), "SELECT key FROM prefs"), ElementsAre("present"));
}

// Reads are answered from memory after the first: a key read while absent, or read and then
// written, must give the newest value at once and on disk.
TEST_F(PrefsStoreTest, AKeyAlreadyReadFollowsEveryLaterWriteAndTheWritesReachTheFile) {
    {
        PrefsStore store = openStore();
        // The default returned here must not be remembered as the key's value: after 2 is written,
        // the same call with default 9 has to give 2.
        EXPECT_EQ(store.getInt("ParkingPlace", 9), 9);
        store.setInt("ParkingPlace", 2);
        EXPECT_EQ(store.getInt("ParkingPlace", 9), 2);
        store.setInt("ParkingPlace", 3);
        EXPECT_EQ(store.getInt("ParkingPlace", 9), 3);
    }
    EXPECT_THAT(testing::rawQuery(dbFile(), "SELECT value FROM prefs WHERE key = 'ParkingPlace'"), ElementsAre("3"));
    EXPECT_EQ(openStore().getInt("ParkingPlace", 9), 3);
}

TEST_F(PrefsStoreTest, DatabaseIsInWalMode) {
    PrefsStore store = openStore();
    // WAL mode is recorded in the database file, which is why a separate connection can report it.
    EXPECT_THAT(testing::rawQuery(dbFile(), "PRAGMA journal_mode"), ElementsAre("wal"));
}

TEST(PrefsKeyTest, InvalidKeysAreRejectedWithTheFieldNamed) {
    std::vector<std::string> lines;
    PrefsStore store = PrefsStore::inMemory([&](std::string_view line) { lines.emplace_back(line); });
    // The explicit length 3 keeps the NUL inside the key; built from the bare literal, the string
    // would end at "a".
    for (const std::string& key : {std::string(), std::string("a\0b", 3)}) {
        WriteResult written = store.trySetInt(key, 1);
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.failure().step, "check key");
        EXPECT_THAT(written.failure().detail, ::testing::HasSubstr("prefs key"));
        EXPECT_EQ(store.getInt(key, 4), 4);
    }
    EXPECT_EQ(store.getInt("a", 4), 4) << "a key with a NUL must not be cut short at it";
    // Two bad keys were each written once and read once, so two lines in total means the reads
    // added none.
    EXPECT_EQ(lines.size(), 2U);
}

TEST(PrefsInMemoryTest, WorksThroughTheInterfaceAndAfterAMove) {
    PrefsStore original = PrefsStore::inMemory();
    original.setInt("k", 11);
    PrefsStore moved = std::move(original);
    // Calls go through the base class from here on, and the 11 written before the move must have
    // travelled with the store.
    IntStore& store = moved;
    EXPECT_EQ(store.getInt("k"), 11);
    store.setInt("k", -11);
    EXPECT_EQ(store.getInt("k"), -11);
    EXPECT_EQ(PrefsStore::inMemory().getInt("k", 1), 1) << "each in-memory store is separate";
}

}  // namespace
}  // namespace tw::prefs

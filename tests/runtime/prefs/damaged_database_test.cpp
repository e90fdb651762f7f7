/*
 * Checks how opening a preferences store reacts to a database file it cannot use. Damaged or
 * foreign files must be moved aside with their bytes intact and replaced by an empty, working
 * store, while a bad path or a held lock must fail the open and move nothing. Each test first
 * prepares the data folder, then calls PrefsStore::open and inspects the result, the captured log
 * lines and the set-aside files. Stores and raw connections have to be closed before the next step
 * touches the same file.
 */
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"
#include "tests/runtime/prefs/prefs_test_support.h"

namespace tw::prefs {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A missing file reads as an empty string, so a lost file shows up as a content mismatch rather
// than an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DamagedDatabaseTest : public testing::PrefsDirTest {
protected:
    void makeForeignDatabase(const std::string& sql) { testing::rawQuery(dbFile(), sql); }

    // A real store file with one B-tree page overwritten: SQLite reports it, not the file header.
    void makeCorruptPages() {
        {
            PrefsStore store = openStore();
            for (int i = 0; i < 500; ++i) store.setInt("key-" + std::to_string(i), i);
        }  // closing checkpoints the WAL into the main file
        // Opening for both in and out keeps the existing contents; out alone would truncate the
        // file.
        std::fstream file(dbFile(), std::ios::binary | std::ios::in | std::ios::out);
        // The write covers offsets 4096 to 12287, so the SQLite header at the start of the file
        // survives.
        file.seekp(4096);  // page 2 onwards: B-tree headers and cells, not just free space
        file << std::string(8192, '\xA5');
    }
};

TEST_F(DamagedDatabaseTest, DamagedFileIsSetAsideLoggedAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::string garbage(3000, 'g');
    const Case cases[] = {
        {"not a database", [&] { writeFile(dbFile(), garbage); }},
        {"not a database, with journal siblings",
         [&] {
             writeFile(dbFile(), garbage);
             writeFile(dbFile().string() + "-wal", "wal bytes");
             writeFile(dbFile().string() + "-shm", "shm bytes");
         }},
        {"someone else's database", [&] { makeForeignDatabase("CREATE TABLE scores (name TEXT, points INT)"); }},
        {"prefs table of another shape", [&] { makeForeignDatabase("CREATE TABLE prefs (key TEXT, value TEXT)"); }},
        {"corrupt pages", [&] { makeCorruptPages(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty folder and log, otherwise set-aside files and lines from the
        // previous case would be counted here.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        logLines_.clear();
        c.damage();
        // The -shm index is rebuilt by SQLite on every open, so only the files holding data are compared.
        std::map<std::string, std::string> before;  // suffix -> bytes
        for (const char* suffix : {"", "-wal"}) {
            if (std::filesystem::exists(dbFile().string() + suffix)) before[suffix] = readFile(dbFile().string() + suffix);
        }

        OpenResult result = PrefsStore::open(dir_, logger());
        ASSERT_TRUE(result.ok()) << result.failure().message();
        ASSERT_TRUE(result->setAside.has_value());
        EXPECT_THAT(result->setAside->filename().string(), ::testing::StartsWith("prefs.sqlite3.damaged-"));
        // Comparing inside EXPECT_TRUE keeps raw database bytes out of the failure message; the
        // suffix tells which file differed.
        for (const auto& [suffix, bytes] : before) {
            EXPECT_TRUE(readFile(result->setAside->string() + suffix) == bytes) << "kept as found: " << suffix;
        }
        ASSERT_THAT(logLines_, SizeIs(1));
        EXPECT_THAT(logLines_[0], HasSubstr(dbFile().string()));
        EXPECT_THAT(logLines_[0], HasSubstr(result->setAside->string()));

        {
            PrefsStore store = std::move(result->store);  // closed at the end of the block
            // The corrupt-pages case did write key-1, so getting the default back shows that no
            // old value was carried over.
            EXPECT_EQ(store.getInt("key-1", -1), -1);
            store.setInt("fresh", 1);
        }
        EXPECT_EQ(openStore().getInt("fresh"), 1);
        for (const auto& path : damagedFiles()) {
            EXPECT_THAT(path.string(), ::testing::StartsWith(result->setAside->string()))
                << "the fresh database is not set aside again";
        }
    }
}

TEST_F(DamagedDatabaseTest, DamagedFilesWithinOneSecondDoNotOverwriteEachOther) {
    writeFile(dbFile(), "first damaged file, long enough to have a header.......................................");
    // The temporary result closes its store when the statement ends, so the next write replaces a
    // database that is no longer open.
    ASSERT_TRUE(PrefsStore::open(dir_, logger()).ok());
    writeFile(dbFile(), "second damaged file, long enough to have a header......................................");
    ASSERT_TRUE(PrefsStore::open(dir_, logger()).ok());
    std::vector<std::string> contents;
    for (const auto& path : damagedFiles()) contents.push_back(readFile(path));
    // Exactly two entries must remain; a reused name would have left only the second file's bytes.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre(HasSubstr("first"), HasSubstr("second")));
}

TEST_F(DamagedDatabaseTest, FailuresThatAreNotDamageNameTheStepAndTouchNothing) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path()> prepare;  // returns the data directory to open
        OpenStep expectedStep;
    };
    const Case cases[] = {
        {"data directory below a regular file",
         [&] {
             // A regular file cannot have children, so creating the folder beneath it fails.
             writeFile(dir_ / "plain-file", "x");
             return dir_ / "plain-file" / "sub";
         },
         OpenStep::CreateDirectory},
        {"database path is a directory",
         [&] {
             std::filesystem::create_directories(dbFile());
             return dir_;
         },
         OpenStep::OpenDatabase},
        {"empty data directory", [&] { return std::filesystem::path(); }, OpenStep::CheckArguments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::filesystem::path dataDir = c.prepare();
        OpenResult result = PrefsStore::open(dataDir, logger());
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure().step, toString(c.expectedStep)) << result.failure().detail;
        EXPECT_FALSE(result.failure().detail.empty());
        EXPECT_THAT(damagedFiles(), IsEmpty());
    }
}

TEST_F(DamagedDatabaseTest, DatabaseLockedByAnotherProcessIsNotMistakenForDamage) {
    openStore().setInt("kept", 9);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode, set
    // first, shuts them out as well.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    OpenResult result = PrefsStore::open(dir_, logger());
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(damagedFiles(), IsEmpty());

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT does not give up the file lock, so the connection must
    // close before the store can be reopened.
    sqlite3_close(holder);
    EXPECT_EQ(openStore().getInt("kept"), 9);
}

}  // namespace
}  // namespace tw::prefs

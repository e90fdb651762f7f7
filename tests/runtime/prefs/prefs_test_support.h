/*
 * Gives the preference tests a temporary directory, a way to open stores in it with their log
 * captured, and a query helper on its own SQLite connection. Tests use the helper to see what the
 * file holds, independently of what a store answers.
 */
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/prefs/prefs_store.h"

namespace tw::prefs::testing {

// A fresh directory per test, removed afterwards, plus the log lines the store wrote.
class PrefsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds
        // the created name. A failed assertion here keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    LogFn logger() {
        // The callback captures the fixture, so a store that holds it must not be used after the
        // fixture is gone; stores local to a test body meet this.
        return [this](std::string_view line) { logLines_.emplace_back(line); };
    }
    PrefsStore openStore() {
        OpenResult result = PrefsStore::open(dir_, logger());
        EXPECT_TRUE(result.ok()) << result.failure().message();
        return std::move(result->store);
    }
    std::filesystem::path dbFile() const { return dir_ / PrefsStore::kFileName; }

    // Names in the directory that start with "prefs.sqlite3.damaged-".
    std::vector<std::filesystem::path> damagedFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
                out.push_back(entry.path());
            }
        }
        return out;
    }

    std::filesystem::path dir_;
    std::vector<std::string> logLines_;
};

// Runs fixed SQL on a raw connection to `file` and returns the first column of each row.
inline std::vector<std::string> rawQuery(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The callback runs once per row. It has no captures so that it converts to a C function
    // pointer, hence `rows` travels through the void pointer; a nonzero return would abort the
    // query.
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            // Values arrive as text, so an integer 3 becomes "3", and an SQL NULL arrives as a
            // null pointer.
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] != nullptr ? values[0] : "NULL");
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    // SQLite allocated the message, so SQLite must free it, and only after the check above has
    // printed it; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

}  // namespace tw::prefs::testing

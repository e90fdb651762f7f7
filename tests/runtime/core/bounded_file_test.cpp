// Files the game reads but did not write: only regular files within their kind's limit, each
// refusal one line naming the file; and files it replaces: never through a planted link.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/core/atomic_file.h"
#include "runtime/core/bounded_file.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw {
namespace {

class FileDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path at(const char* name) const { return dir_ / name; }
  std::string read(const std::filesystem::path& f) const {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

TEST_F(FileDir, OnlyARegularFileWithinItsLimitIsRead) {
  const FileKind small{16, "a test file"};
  std::ofstream(at("fits")) << "sixteen bytes!!\n";
  std::ofstream(at("over")) << "seventeen bytes!\n";
  std::ofstream(at("empty"));
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", at("zero"));
  std::filesystem::create_symlink(at("fits"), at("link to a file"));
  std::filesystem::create_directory(at("folder"));
  struct Case {
    const char* name;
    const char* read;   // the bytes, when it is read
    const char* error;  // part of the refusal otherwise
  } cases[] = {
      {"fits", "sixteen bytes!!\n", nullptr},
      {"empty", "", nullptr},
      {"link to a file", "sixteen bytes!!\n", nullptr},
      {"over", nullptr, "over: larger than 16 bytes, too large for a test file"},
      {"fifo", nullptr, "fifo: is not a regular file (it is a FIFO)"},
      {"zero", nullptr, "zero: is not a regular file (it is a character device)"},
      {"folder", nullptr, "folder: is not a regular file (it is a directory)"},
      {"missing", nullptr, "missing: cannot be opened (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::string> bytes = readBoundedFile(at(c.name), small);
    if (c.read) {
      ASSERT_TRUE(bytes.ok()) << bytes.failure().message();
      EXPECT_EQ(*bytes, c.read);
    } else {
      ASSERT_FALSE(bytes.ok());
      const Failure& refusal = bytes.failure();
      EXPECT_EQ(refusal.step, "read");
      EXPECT_NE(refusal.detail.find(c.error), std::string::npos) << refusal.detail;
      EXPECT_EQ(refusal.detail.rfind(at(c.name).string(), 0), 0u) << "the refusal starts with the file: " << refusal.detail;
    }
  }
}

TEST_F(FileDir, AReplacedFileGoesThroughAFreshTemporaryNameAndNeverThroughALink) {
  std::ofstream(at("victim")) << "precious";
  // The fixed name an earlier build used, planted as a link to someone else's file.
  std::filesystem::create_symlink(at("victim"), at("cache.tmp"));
  ASSERT_THAT(replaceFileAtomically(at("cache"), "built"), Succeeded());
  EXPECT_EQ(read(at("victim")), "precious");
  EXPECT_EQ(read(at("cache")), "built");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at("cache"))));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 3u) << "the victim, the link and the file: no temporary file left";

  // A file that is itself a link is replaced by a file; what it pointed at stays.
  std::filesystem::create_symlink(at("victim"), at("linked"));
  ASSERT_THAT(replaceFileAtomically(at("linked"), "mine"), Succeeded());
  EXPECT_EQ(read(at("victim")), "precious");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at("linked"))));

  // A folder that does not exist: refused by name, nothing made.
  const Result<void> refused = replaceFileAtomically(at("no folder") / "cache", "x");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().step, "create temporary file");
  EXPECT_NE(refused.failure().detail.find("cannot create a temporary file beside it"), std::string::npos)
      << refused.failure().message();
}

}  // namespace
}  // namespace tw

#pragma once
// A content directory of the test's own (scenes/ and templates/), removed afterwards, and a
// world that reads from it with the core test types registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/runtime/core/test_components.h"

namespace tw::test {

class TempContentTest : public ::testing::Test {
 protected:
  TempContentTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    WorldConfig config;
    config.contentDir = dir_;
    world_ = std::make_unique<World>(config);
    registerTestTypes(world_->types());
  }
  ~TempContentTest() override {
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  World& world() { return *world_; }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

}  // namespace tw::test

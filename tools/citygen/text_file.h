#pragma once
// Writing a generated file: whole or not at all, with the failing step named.
#include <filesystem>
#include <string>

namespace tw::citygen {

struct WriteResult {
  bool ok = true;
  std::string error;  // "<step> <path>: <reason>"
};

// Writes to a sibling temporary file and renames it over `path`, creating directories as needed.
[[nodiscard]] WriteResult writeTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace tw::citygen

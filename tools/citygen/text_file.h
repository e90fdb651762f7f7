#pragma once
// Writing a generated file: whole or not at all, with the failing step named.
#include <filesystem>
#include <string>

#include "runtime/core/result.h"

namespace tw::citygen {

// Writes to a sibling temporary file and renames it over `path`, creating directories as needed.
// A failure's step is "create directory", "open", "write" or "rename"; its detail is
// "<path>: <reason>".
Result<void> writeTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace tw::citygen

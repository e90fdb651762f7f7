// The preferences database opened from arbitrary bytes: a damaged file is set aside, a sound one
// read and written; nothing may crash or hang.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/prefs/prefs_store.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tw-fuzz-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / tw::prefs::PrefsStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tw::prefs::OpenResult r = tw::prefs::PrefsStore::open(dir, {});
  if (r.ok()) {
    (void)r->store.getInt("Coins");
    (void)r->store.trySetInt("Coins", 5);
    (void)r->store.getInt("Coins");
  }
  return 0;
}

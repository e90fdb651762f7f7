// Language tables: arbitrary bytes as one language's texts.
#include "kits/localization/language_table.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)tw::loc::parseLanguageTable(tw::fuzz::text(data, size), "fuzz.json");
  return 0;
}

// Standard input of --console as the game reads it: endless or line-less input must stop at the
// line limit with exit code 2, never grow without bound. Input without a line break is repeated
// until it is longer than one line may be; all of it is read by a console with no commands (every
// line is answered "unknown command"), so what runs is the reader, the dispatch and the answers.
#include <sstream>

#include "app/console/console.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tw::World* world = new tw::World();
  std::string text(tw::fuzz::text(data, size));
  // Input with no line break is repeated past the limit: the endless case. Input with line
  // breaks runs as it is, so that the many short lines it would make do not slow every run.
  if (!text.empty() && text.find('\n') == std::string::npos)
    while (text.size() <= tw::console::kMaxLineBytes + 16) text += text;
  tw::console::Console console(tw::console::Context{*world, 1.0 / 60, [] {}});
  std::istringstream in(text);
  std::ostringstream out, diagnostics;
  const int code = console.runScript(in, out, diagnostics, "<stdin>");
  const bool endless = text.find('\n') == std::string::npos && !text.empty();
  if (endless && code != 2) std::abort();  // one line longer than the limit
  if (code == 2 && diagnostics.str().find("line longer than") == std::string::npos) std::abort();
  (void)world->log().drain();
  return 0;
}

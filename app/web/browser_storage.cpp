#include "app/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/game_app.h"

namespace tw::app {
namespace {

// The page reports refused copies through a C function; it reaches the running game here.
GameApp* noticeTarget = nullptr;

}  // namespace

void persistSaves() {
  EM_ASM({
    if (Module["twPersist"]) Module["twPersist"]();
  });
}

void reportStorageProblemsTo(GameApp& app) {
  noticeTarget = &app;
  // A problem met while the saves were read at start, before any game existed to show it.
  char* early = reinterpret_cast<char*>(EM_ASM_INT({
    var p = Module["twStorageProblem"];
    return p ? allocateUTF8(p) : 0;
  }));
  if (early) {
    app.reportSaveRefused(early);
    std::free(early);
  }
}

}  // namespace tw::app

extern "C" EMSCRIPTEN_KEEPALIVE void tw_save_refused(const char* why) {
  if (tw::app::noticeTarget) tw::app::noticeTarget->reportSaveRefused(why ? why : "the browser refused the write");
}

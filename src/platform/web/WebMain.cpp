// The browser's entry point: the page (shell.html, shell.js) has read the player's store before
// main runs; main builds the game and hands the frames to the browser.
#include <emscripten.h>

#include <cstdio>

#include "app/AppOptions.h"
#include "platform/web/WebApp.h"

using namespace slidefall;

namespace {

// The page's only app. It lives until the tab closes, as the process does, so it is never deleted:
// the browser calls frames and the debug hook on it after main has returned.
WebApp* gApp = nullptr;

void RunFrame(void*) {
    if (!gApp->Frame()) emscripten_cancel_main_loop();
}

EM_JS(void, slidefall_page_error, (const char* message),
      { Module.slidefallPageEvent("error", 0, UTF8ToString(message)); });

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* slidefall_debug_report() {
    return gApp != nullptr ? gApp->Report() : "null";
}

EMSCRIPTEN_KEEPALIVE void slidefall_save_now() {
    if (gApp != nullptr) gApp->SaveNow();
}

EMSCRIPTEN_KEEPALIVE const char* slidefall_debug_frames() {
    return gApp != nullptr ? gApp->FrameReport() : "null";
}

}  // extern "C"

int main(int argc, char** argv) {
    // The page turns its query (?seed=7&scene-version=3) into this command line.
    const ParsedOptions parsed = ParseAppOptions(argc, argv);
    if (!parsed.error.empty()) {
        slidefall_page_error(parsed.error.c_str());
        return 2;
    }
    gApp = new WebApp(parsed.options);
    if (!gApp->Error().empty()) {
        std::fprintf(stderr, "slidefall: %s\n", gApp->Error().c_str());
        slidefall_page_error(gApp->Error().c_str());
        return 1;
    }
    // 0: at the browser's own frame rate (requestAnimationFrame); the loop runs the fixed steps.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, true);
    return 0;
}

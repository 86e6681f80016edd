#include "Page.h"
#include "engine/app/Application.h"
#include "engine/app/SceneDump.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

// What the page's script calls: the lifecycle of the tab (hidden or locked is the
// background, as on a phone) and what the browser tests read (the scene dump and the frame
// times). Main thread only; each does nothing once the game has quit.
extern "C" {

EMSCRIPTEN_KEEPALIVE void diff_page_background() {
    if (auto* app = engine::app_detail::pageApplication()) {
        app->enterBackground();
    }
}

EMSCRIPTEN_KEEPALIVE void diff_page_foreground() {
    if (auto* app = engine::app_detail::pageApplication()) {
        app->enterForeground();
    }
}

/// The scene dump as JSON text ("[]" when the game is not running); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* diff_page_dump() {
    static std::string text;
    auto* app = engine::app_detail::pageApplication();
    text = app ? engine::dumpScene(app->scene()).dump() : "[]";
    return text.c_str();
}

/// The last frames' run times and intervals in milliseconds as JSON ({"run": [...],
/// "interval": [...]}); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* diff_page_frame_times() {
    static std::string text;
    const auto times = engine::app_detail::pageFrameTimes();
    text = nlohmann::json{{"run", times.run}, {"interval", times.interval}}.dump();
    return text.c_str();
}

} // extern "C"

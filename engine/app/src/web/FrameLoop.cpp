#include "FrameLoop.h"

#include "Page.h"
#include "engine/app/Application.h"

#include <deque>
#include <emscripten.h>
#include <string>

namespace engine::app_detail {
namespace {

struct PageLoop {
    Application* app = nullptr;
    std::function<int()> finish;
    std::deque<double> runTimes;
    std::deque<double> intervals;
    double lastStart = 0;
};

PageLoop& pageLoop() {
    static PageLoop loop;
    return loop;
}

constexpr std::size_t kFrameTimesKept = 600;

void runOneFrame(void*) {
    PageLoop& loop = pageLoop();
    const double start = emscripten_get_now();
    const bool goOn = loop.app->frame();
    loop.runTimes.push_back(emscripten_get_now() - start);
    if (loop.lastStart > 0) {
        loop.intervals.push_back(start - loop.lastStart);
    }
    loop.lastStart = start;
    for (auto* times : {&loop.runTimes, &loop.intervals}) {
        if (times->size() > kFrameTimesKept) {
            times->pop_front();
        }
    }
    if (goOn) {
        return;
    }
    emscripten_cancel_main_loop();
    const int code = loop.finish();
    loop.app = nullptr;
    // The page decides what an ended run means (its tests read the code).
    const std::string call = "if (Module.onGameExit) Module.onGameExit(" + std::to_string(code) + ")";
    emscripten_run_script(call.c_str());
}

} // namespace

int runFrames(Application& app, const std::function<int()>& finish) {
    PageLoop& loop = pageLoop();
    loop.app = &app;
    loop.finish = finish;
    // Frames on the browser's animation frames; main's stack stays as it is (its objects
    // live on) while the browser runs the page.
    emscripten_set_main_loop_arg(runOneFrame, nullptr, 0, 1);
    return 0;
}

bool hostPacesFrames() {
    return true;
}

Application* pageApplication() {
    return pageLoop().app;
}

PageFrameTimes pageFrameTimes() {
    const PageLoop& loop = pageLoop();
    return {{loop.runTimes.begin(), loop.runTimes.end()}, {loop.intervals.begin(), loop.intervals.end()}};
}

} // namespace engine::app_detail

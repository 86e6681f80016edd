#pragma once

#include <functional>

namespace engine {
class Application;
}

namespace engine::app_detail {

/// Runs the application's frames until it quits, then `finish` (which gives the exit code).
/// The desktop loops here and returns the code. A browser page runs one frame per animation
/// frame of its own instead: there this hands the frames to the page and never returns, and
/// `finish`'s code goes to the page. Main thread only; `app` outlives the loop.
int runFrames(Application& app, const std::function<int()>& finish);

/// True where the host paces the frames itself (a browser's animation frames), so the loop
/// must not sleep to hold the pace.
bool hostPacesFrames();

} // namespace engine::app_detail

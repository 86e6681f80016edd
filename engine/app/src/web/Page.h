#pragma once

#include <vector>

namespace engine {
class Application;
}

namespace engine::app_detail {

/// The application whose frames the page runs, or none before it starts and after it quits.
/// Main thread only.
Application* pageApplication();

/// How long each of the last frames took to run (milliseconds, oldest first, at most 600).
/// Main thread only.
std::vector<double> pageFrameTimes();

} // namespace engine::app_detail

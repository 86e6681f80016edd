#pragma once

#include <vector>

namespace engine {
class Application;
}

namespace engine::app_detail {

/// The application whose frames the page runs, or none before it starts and after it quits.
/// Main thread only.
Application* pageApplication();

/// The last frames (at most 600, oldest first): how long each took to run, and the time
/// from the start of the frame before it to its own start (the page's frame pace), in
/// milliseconds.
struct PageFrameTimes {
    std::vector<double> run;
    std::vector<double> interval;
};

/// The frame times so far. Main thread only.
PageFrameTimes pageFrameTimes();

} // namespace engine::app_detail

#include "engine/time/Tasks.h"

#include <gtest/gtest.h>

namespace {

engine::Task countFrames(int& frames) {
    for (;;) {
        co_await engine::nextFrame();
        ++frames;
    }
}

TEST(TasksSmoke, NextFrameResumesOncePerUpdate) {
    engine::TaskScheduler scheduler;
    engine::FrameClock clock;
    int frames = 0;
    scheduler.start(countFrames(frames));
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.016);
        scheduler.update(clock);
    }
    EXPECT_EQ(frames, 3);
}

} // namespace

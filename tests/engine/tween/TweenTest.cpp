#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

struct Point {
    float x = 0, y = 0, z = 0;
};

TEST(TweenSmoke, FloatTweenReachesEnd) {
    engine::TweenRunner runner;
    float value = 0.0f;
    runner.play(engine::tweenFloat([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f));
    for (int i = 0; i < 20; ++i) {
        runner.update(0.1f, 0.1f);
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
    Point p;
    runner.play(engine::tweenPath<Point>([&] { return p; }, [&](const Point& v) { p = v; },
                                         {Point{1, 0, 0}, Point{1, 1, 0}}, 1.0f));
    for (int i = 0; i < 20; ++i) {
        runner.update(0.1f, 0.1f);
    }
    EXPECT_NEAR(p.y, 1.0f, 1e-4);
}

} // namespace

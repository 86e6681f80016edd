/*
 * Plays sequences through a runner that belongs to the test, steps it in small fixed frames and
 * compares the animated variables and callback records with values worked out by hand. Tweens come
 * from `to`, go into a Sequence by append, join or insert, and start with `runner.play`; `runTo`
 * then moves its clock `now` and the runner forward together. Sample times within a test have to
 * rise, since the clock never goes back. The tweens hold references to local variables, so those
 * must outlive the last update that touches them.
 */
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sequences built like the game's marker animations, sampled frame by frame.
class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Advances to the given time since the first update, in frames of dt; during an update
    // `now` is the time that update reaches.
    void runTo(double seconds, float dt = 0.01f) {
        // Half a frame of slack keeps rounding in the summed clock from adding or dropping a
        // frame: with dt 0.01, runTo(0.05) makes five updates. A time already reached makes none.
        while (now + dt / 2.0 < seconds) {
            now += dt;
            runner.update(dt, dt);
        }
    }

    // Only the end is passed in; the tween reads its start through the getter, which is what lets
    // chained tweens pick up from each other.
    engine::Tween to(float& value, float end, float duration) {
        return engine::tweenFloat([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                                  duration);
    }

    engine::TweenRunner runner;
    engine::LogCapture log;
    double now = 0.0;
};

TEST_F(SequenceTest, APopGoesUpThenBackFromTheOffset) {
    float scale = 1.0f;
    engine::Sequence pop;
    // The insert offset equals the length of the first tween, so the way back begins as the way up
    // ends. At 0.15 s half of the return is done: 1.1 - 0.05 = 1.05.
    pop.append(to(scale, 1.1f, 0.1f)).insert(0.1f, to(scale, 1.0f, 0.1f));
    runner.play(pop);
    const std::vector<std::pair<double, float>> samples{
        {0.05, 1.05f}, {0.1, 1.1f}, {0.15, 1.05f}, {0.2, 1.0f}};
    for (const auto& [at, expected] : samples) {
        runTo(at);
        EXPECT_NEAR(scale, expected, 1e-3f) << "at " << at;
    }
}

TEST_F(SequenceTest, EachTweenStartsFromWhereThePreviousLeftTheProperty) {
    // The heart's shake: every step starts at the value the step before reached.
    float x = 0.0f;
    bool swapped = false;
    engine::Sequence shake;
    shake.append(to(x, 12.0f, 0.03f))
        .insert(0.03f, to(x, -12.0f, 0.06f))
        .insert(0.09f, to(x, 12.0f, 0.06f))
        .insert(0.15f, to(x, -12.0f, 0.1f))
        .insert(0.25f, to(x, 0.0f, 0.1f))
        .insertCallback(0.4f, [&] { swapped = true; });
    runner.play(shake);
    // The samples take the ends and the middles of the swings. From 0.03 to 0.09 x runs from 12 to
    // -12, so 0.06 gives 0; from 0.25 to 0.35 it runs from -12 to 0, so 0.3 gives -6.
    const std::vector<std::pair<double, float>> samples{{0.03, 12.0f},  {0.06, 0.0f},  {0.09, -12.0f},
                                                        {0.12, 0.0f},   {0.15, 12.0f}, {0.2, 0.0f},
                                                        {0.25, -12.0f}, {0.3, -6.0f},  {0.35, 0.0f}};
    for (const auto& [at, expected] : samples) {
        runTo(at);
        EXPECT_NEAR(x, expected, 1e-3f) << "at " << at;
    }
    // The last tween ends at 0.35 and the callback sits at 0.4, so the sequence has to run on
    // through a stretch in which nothing moves.
    EXPECT_FALSE(swapped);
    runTo(0.4);
    EXPECT_TRUE(swapped);
}

TEST_F(SequenceTest, CallbacksFireOnceInOrderOnTheFirstFrameAtTheirOffset) {
    // The found counter of a five-difference level flashes its markers 0.08 s apart.
    std::vector<std::pair<int, double>> flashes;
    engine::Sequence flash;
    for (int i = 0; i < 5; ++i) {
        flash.insertCallback(0.08f * static_cast<float>(i),
                             [&flashes, i, this] { flashes.emplace_back(i, now); });
    }
    flash.appendInterval(0.24f);
    runner.play(flash);
    // Runs well past the last flash at 0.32 s, so a callback that fired twice would show in the
    // count.
    runTo(1.0);
    ASSERT_EQ(flashes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(flashes[i].first, i);
        // The callback at offset 0 can't run before the first update, which reaches 0.01; hence
        // the max. The others fall on a frame, such as i = 3 at 0.24.
        EXPECT_NEAR(flashes[i].second, std::max(0.08 * i, 0.01), 1e-6) << i;
    }
}

TEST_F(SequenceTest, OneLongFrameRunsEveryPassedStepInOrder) {
    float value = 0.0f;
    std::vector<std::string> calls;
    engine::Sequence sequence;
    sequence.append(to(value, 10.0f, 0.2f))
        .appendCallback([&] { calls.push_back("a"); })
        .append(to(value, 20.0f, 0.2f))
        .insertCallback(0.3f, [&] { calls.push_back("b"); });
    int completed = 0;
    runner.play(sequence.onComplete([&] { ++completed; }));
    // One step of 5 s covers the whole 0.4 s, so the order must come from the offsets: "a" at 0.2,
    // "b" at 0.3 during the second tween, and that tween's end at 0.4.
    runner.update(5.0f, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, LengthFollowsAppendJoinInsertAndIntervals) {
    float a = 0.0f;
    engine::Sequence sequence;
    sequence.append(to(a, 1.0f, 0.5f))
        .join(to(a, 1.0f, 0.2f))
        .appendInterval(0.25f)
        .append(to(a, 1.0f, 0.3f).setDelay(0.1f).setLoops(2))
        .insert(0.1f, to(a, 1.0f, 0.1f));
    // The joined tween and the inserted one (0.1 to 0.2) end inside the first 0.5 s and add
    // nothing. The last appended tween counts its delay once and its length per loop: 0.1 + 2 ×
    // 0.3.
    EXPECT_FLOAT_EQ(sequence.duration(), 0.5f + 0.25f + 0.1f + 0.6f);
    engine::Sequence empty;
    EXPECT_FLOAT_EQ(empty.insertCallback(2.0f, [] {}).duration(), 2.0f);
}

TEST_F(SequenceTest, ARestartLoopRewindsToTheFirstStartAndFiresCallbacksAgain) {
    float x = 0.0f;
    int ticks = 0;
    engine::Sequence sequence;
    sequence.append(to(x, 10.0f, 0.5f)).append(to(x, 30.0f, 0.5f)).insertCallback(0.5f, [&] { ++ticks; });
    runner.play(sequence.setLoops(3));
    // A loop lasts 1 s, so this is 0.25 s into the second one: halfway from 0 to 10. That holds
    // only if the first tween keeps its first start of 0 and doesn't read 30 again.
    runTo(1.25);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    EXPECT_EQ(ticks, 1);
    runTo(1.75);
    EXPECT_NEAR(x, 20.0f, 1e-3f);
    EXPECT_EQ(ticks, 2);
    runTo(4.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FLOAT_EQ(x, 30.0f);
}

TEST_F(SequenceTest, APingPongSequenceComesBackAndPassesItsCallbacksBothWays) {
    float x = 0.0f;
    int passes = 0;
    engine::Sequence sequence;
    sequence.append(to(x, 10.0f, 0.5f)).append(to(x, 30.0f, 0.5f)).insertCallback(0.5f, [&] { ++passes; });
    runner.play(sequence.setLoops(2, engine::LoopType::Yoyo));
    // The second loop mirrors the first: 1.25 s matches position 0.75, which is 20, and 1.75 s
    // matches 0.25, which is 5. The callback is passed at 0.5 s and again at 1.5 s.
    runTo(1.25);
    EXPECT_NEAR(x, 20.0f, 1e-3f);
    runTo(1.75);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    runTo(3.0);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(passes, 2);
}

TEST_F(SequenceTest, ARockingRotationOfSixSwingsEndsWhereItStarted) {
    float rotation = 0.0f;
    runner.play(to(rotation, -15.0f, 0.1f).setLoops(6, engine::LoopType::Yoyo));
    runTo(0.1);
    EXPECT_NEAR(rotation, -15.0f, 1e-3f);
    runTo(0.2);
    EXPECT_NEAR(rotation, 0.0f, 1e-3f);
    // Halfway through the sixth swing, which goes from -15 back to 0. An even number of swings
    // ends at the start.
    runTo(0.55);
    EXPECT_NEAR(rotation, -7.5f, 1e-3f);
    runTo(1.0);
    EXPECT_FLOAT_EQ(rotation, 0.0f);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(SequenceTest, KillingFromInsideACallbackStopsTheRestOfTheFrame) {
    float x = 0.0f;
    int target = 0;
    std::vector<std::string> calls;
    engine::Sequence sequence;
    // Three steps share the offset 0.1. The first ends the sequence through its target, so neither
    // the second callback nor the tween may run, although both are due in the same frame.
    sequence.insertCallback(0.1f, [&] {
        calls.push_back("first");
        runner.killTarget(&target);
    });
    sequence.insertCallback(0.1f, [&] { calls.push_back("second"); });
    sequence.insert(0.1f, to(x, 1.0f, 0.1f));
    runner.play(sequence.setTarget(&target));
    runTo(1.0);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, ANewAnimationOnTheSameObjectReplacesTheRunningOne) {
    float scale = 1.0f;
    int mark = 0;
    // The old pop is killed before the scale is reset; otherwise both would write to `scale`.
    // `pop` is local to the lambda, yet the animation goes on after it returns.
    auto show = [&] {
        runner.killTarget(&mark);
        scale = 1.0f;
        engine::Sequence pop;
        pop.append(to(scale, 1.1f, 0.1f)).insert(0.1f, to(scale, 1.0f, 0.1f));
        runner.play(pop.setTarget(&mark));
    };
    show();
    runTo(0.05);
    show(); // shown a second time: pops again from scale 1
    // 0.1 s after the second show, so the new pop is at its peak; the first one would already be
    // back at 1.05.
    runTo(0.15);
    EXPECT_NEAR(scale, 1.1f, 1e-3f);
    EXPECT_EQ(runner.size(), 1u);
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRemainingCallbacksAndTheEnd) {
    float x = 0.0f;
    int late = 0;
    int completed = 0;
    engine::Sequence sequence;
    sequence.append(to(x, 5.0f, 1.0f)).insertCallback(0.9f, [&] { ++late; });
    runner.play(sequence.onComplete([&] { ++completed; }));
    runTo(0.5);
    // Ends it halfway: x jumps to 5 and the callback at 0.9 runs although the clock never got
    // there.
    sequence.kill(true);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.isPlaying());
}

TEST_F(SequenceTest, NestedSequencesDelaysAndInnerCompletionsRun) {
    float x = 0.0f;
    float y = 0.0f;
    int innerDone = 0;
    engine::Sequence inner;
    inner.append(to(y, 1.0f, 0.2f)).onComplete([&] { ++innerDone; });
    engine::Sequence outer;
    // The delay shifts everything inside: x moves from 0.1 to 0.3 s and the inner sequence runs
    // from 0.3 to 0.5 s, so at 0.4 y is half done.
    outer.append(to(x, 1.0f, 0.2f)).append(inner).setDelay(0.1f);
    runner.play(outer);
    runTo(0.1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    runTo(0.4);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    EXPECT_EQ(innerDone, 0);
    runTo(0.5);
    EXPECT_NEAR(y, 1.0f, 1e-3f);
    EXPECT_EQ(innerDone, 1);
}

// Has no arithmetic operators, so the path has to manage with the bare coordinates.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

TEST_F(SequenceTest, APathAfterAMoveStartsWhereTheMoveEnded) {
    // The last find's flight: a move, then a curve from there through the way points.
    Point p{0.0f, 0.0f, 0.0f};
    bool arrived = false;
    auto get = [&] { return p; };
    auto set = [&](const Point& v) { p = v; };
    engine::Sequence flight;
    // The path reads its start through `get` when its turn comes, so it leaves from x = 100 and
    // not from the origin where p was when the path was built.
    flight.append(engine::tweenTo<float>([&] { return p.x; }, [&](const float& v) { p.x = v; }, 100.0f, 0.3f))
        .insert(0.3f, engine::tweenPath<Point>(
                          get, set, {Point{200.0f, 100.0f, 0.0f}, Point{300.0f, 0.0f, 5.0f}}, 1.1f, 10))
        .insertCallback(1.35f, [&] { arrived = true; });
    runner.play(flight);
    runTo(0.3);
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    // One frame into the curve: a start taken too early would have thrown x back towards 0.
    runTo(0.31);
    EXPECT_GT(p.x, 100.0f);
    runTo(1.4);
    EXPECT_NEAR(p.x, 300.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    EXPECT_TRUE(arrived);
}

} // namespace

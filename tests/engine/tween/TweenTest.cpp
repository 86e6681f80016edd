/*
 * Checks single tweens: timing, delay, loops, pausing, killing, reversing, the value types that
 * can be animated, and paths. A test builds a tween over local variables captured by reference,
 * gives it to the fixture's runner and steps that with `frames`, so the elapsed time is count × dt
 * and the expected value follows from linear progress. Two parameterised fixtures build on the
 * plain one and run a single body over a table of loop or kill cases. The test that plays
 * backwards starts its tween with the tween's own `play` and therefore steps the runner of
 * `engine::Tweens` instead.
 */
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A runner of its own per test, stepped in frames of 1/100 s unless a test says otherwise.
class TweenTest : public ::testing::Test {
protected:
    // Some tests provoke errors on purpose; muting keeps these off stderr while `log` still
    // receives them.
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // The runner takes the scaled step first and the real step second, so a timeScale of 0 freezes
    // only what runs on scaled time.
    void frames(int count, float dt = 0.01f, float timeScale = 1.0f) {
        for (int i = 0; i < count; ++i) {
            runner.update(dt * timeScale, dt);
        }
    }

    engine::Tween floatTween(float& value, float end, float duration) {
        return engine::tweenFloat([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                                  duration);
    }

    engine::TweenRunner runner;
    // Read by the tests that expect a failure or a refusal to be logged.
    engine::LogCapture log;
};

TEST_F(TweenTest, AFloatTweenStartsFromTheValueAtItsFirstUpdate) {
    float value = 5.0f;
    runner.play(floatTween(value, 10.0f, 1.0f));
    value = 0.0f; // changed after creation but before the first update
    // Half of the way from 0 to 10. A start of 5 taken at creation would give 7.5 here.
    frames(50);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    frames(50);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, CompletionRunsOnceAndIsPlayingEnds) {
    float value = 0.0f;
    int completed = 0;
    auto tween = runner.play(floatTween(value, 1.0f, 0.25f).onComplete([&] { ++completed; }));
    EXPECT_TRUE(tween.isPlaying());
    // 24 frames reach 0.24 s, one short of the end; the 25th completes the tween. The ten frames
    // after that show that completion isn't repeated.
    frames(24);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.isPlaying());
    frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    float value = 0.0f;
    runner.play(floatTween(value, 1.0f, 0.5f).setDelay(0.25f));
    // Ends at 0.24 s, still inside the delay. The next 26 frames bring the total to 0.5 s, of
    // which 0.25 s count for the tween, half of its length.
    frames(24);
    EXPECT_FLOAT_EQ(value, 0.0f);
    frames(26);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

struct LoopCase {
    const char* name;
    // Total number of runs, the first included; -1 goes on without end.
    int loops;
    engine::LoopType type;
    float at;       // seconds after the start, loops of 1 s from 0 to 1
    float expected; // value there
    bool done;      // finished by then
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the plain fixture, so the test body can still use `runner` and `frames`.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRestartOrPingPong) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    int completed = 0;
    auto tween =
        runner.play(floatTween(value, 1.0f, 1.0f).setLoops(c.loops, c.type).onComplete([&] { ++completed; }));
    // Adding 0.5 before the cast rounds to the nearest frame, so a product slightly below 125
    // still gives 125 frames.
    frames(static_cast<int>(c.at * 100.0f + 0.5f));
    EXPECT_NEAR(value, c.expected, 2e-3f) << c.name;
    EXPECT_EQ(completed, c.done ? 1 : 0) << c.name;
    EXPECT_EQ(tween.isPlaying(), !c.done) << c.name;
}

using engine::LoopType;
// 1.25 s is a quarter into the second loop: a restart gives 0.25, a ping-pong 1 - 0.25 = 0.75. At
// 7.5 s seven loops are done and the eighth is on its way back, at 0.5. Finished cases keep the
// end of their last loop: 0 after an even number of ping-pong loops, 1 after an odd one. Two of
// them run half a second past the end to show that the value stays.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenLoopTest,
    ::testing::Values(LoopCase{"restart mid second loop", 3, LoopType::Restart, 1.25f, 0.25f, false},
                      LoopCase{"restart ends at the end", 3, LoopType::Restart, 3.5f, 1.0f, true},
                      LoopCase{"ping-pong on the way back", 2, LoopType::Yoyo, 1.25f, 0.75f, false},
                      LoopCase{"ping-pong of two loops ends at the start", 2, LoopType::Yoyo, 2.5f, 0.0f,
                               true},
                      LoopCase{"ping-pong of three ends at the end", 3, LoopType::Yoyo, 3.0f, 1.0f, true},
                      LoopCase{"endless ping-pong keeps going", -1, LoopType::Yoyo, 7.5f, 0.5f, false},
                      LoopCase{"endless restart keeps going", -1, LoopType::Restart, 9.75f, 0.75f, false}),
    testsupport::CaseName{});

TEST_F(TweenTest, AnEndlessPulseKeepsItsPhaseForHours) {
    float value = 0.0f;
    // A step of 0.125 is exact in binary, so the steps themselves bring in no rounding, and a
    // wrong phase at the end would come from how the tween adds up its time.
    runner.play(floatTween(value, 1.0f, 2.0f).setLoops(-1, LoopType::Yoyo));
    // 3 hours in frames of 0.125 s, then half a loop further: 5400 loops (even) + 1 s.
    for (int i = 0; i < 3 * 3600 * 8; ++i) {
        runner.update(0.125f, 0.125f);
    }
    frames(8, 0.125f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotRealTimeOnes) {
    float scaled = 0.0f;
    float real = 0.0f;
    runner.play(floatTween(scaled, 1.0f, 1.0f));
    runner.play(floatTween(real, 1.0f, 1.0f).setTimeBase(engine::TimeBase::Unscaled));
    // The runner gets a scaled step of 0 and a real step of 0.01, so after 50 frames only the
    // unscaled tween has moved, by half of its second.
    frames(50, 0.01f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsCompletion) {
    float value = 0.0f;
    int completed = 0;
    auto tween = runner.play(floatTween(value, 1.0f, 1.0f).onComplete([&] { ++completed; }));
    frames(30);
    tween.kill();
    // Taken right after the kill. The 100 frames that follow would be enough to finish the tween
    // if it were still running.
    const float held = value;
    frames(100);
    EXPECT_FLOAT_EQ(value, held);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.isPlaying());
}

struct KillCase {
    const char* name;
    int loops;
    LoopType type;
    // Value right after a completing kill at 0.3 s, in the first loop of 1 s.
    float expected;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenKillCompleteTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillCompleteTest, KillWithCompletingJumpsToTheEndAndCompletes) {
    const KillCase& c = GetParam();
    float value = 0.0f;
    int completed = 0;
    auto tween =
        runner.play(floatTween(value, 1.0f, 1.0f).setLoops(c.loops, c.type).onComplete([&] { ++completed; }));
    frames(30);
    // Jumps to where the last loop would end: 1 for a single run, 0 for two ping-pong loops. An
    // endless tween has no last loop, so it takes the end of the current one.
    tween.kill(true);
    EXPECT_FLOAT_EQ(value, c.expected) << c.name;
    EXPECT_EQ(completed, 1) << c.name;
    // More frames after the kill, to show that the completion doesn't run a second time.
    frames(10);
    EXPECT_EQ(completed, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenKillCompleteTest,
                         ::testing::Values(KillCase{"single", 1, LoopType::Restart, 1.0f},
                                           KillCase{"even ping-pong", 2, LoopType::Yoyo, 0.0f},
                                           KillCase{"endless ends its loop", -1, LoopType::Restart, 1.0f}),
                         testsupport::CaseName{});

TEST_F(TweenTest, KillTargetEndsOnlyThatObjectsAnimations) {
    // Only the addresses of these two matter, as tags for setTarget and killTarget; their values
    // are not used.
    int objectA = 0;
    int objectB = 0;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b = 0.0f;
    runner.play(floatTween(a1, 1.0f, 1.0f).setTarget(&objectA));
    runner.play(floatTween(a2, 1.0f, 1.0f).setTarget(&objectA));
    auto other = runner.play(floatTween(b, 1.0f, 1.0f).setTarget(&objectB));
    frames(10);
    // Returns how many animations it ended, so a second call for the same object gives 0. It
    // doesn't complete them: a1 and a2 stay at 0.1, where ten frames had brought them.
    EXPECT_EQ(runner.killTarget(&objectA), 2);
    frames(10);
    EXPECT_NEAR(a1, 0.1f, 1e-3f);
    EXPECT_NEAR(a2, 0.1f, 1e-3f);
    EXPECT_NEAR(b, 0.2f, 1e-3f);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(runner.killTarget(&objectA), 0);
}

TEST_F(TweenTest, AnExpiredOwnerStopsTheTweenSilently) {
    auto owner = std::make_shared<int>(0);
    float value = 0.0f;
    int completed = 0;
    runner.play(floatTween(value, 1.0f, 0.2f).setOwner(owner).onComplete([&] { ++completed; }));
    frames(10);
    // Dropping this one pointer is enough to end the tween, so the tween must not keep its owner
    // alive.
    owner.reset();
    // Enough frames to finish the 0.2 s tween. The value stays at 0.5, where the owner was lost,
    // no completion runs and the tween leaves the runner.
    frames(20);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndTheOthersGoOn) {
    float broken = 0.0f;
    float fine = 0.0f;
    // Throws inside the update at 0.1 s. The runner has to catch it there, log the exception's
    // text and drop this tween, or the other one would never reach its end at 0.5 s.
    runner.play(floatTween(broken, 1.0f, 0.1f).onComplete([] { throw std::runtime_error("marker gone"); }));
    runner.play(floatTween(fine, 1.0f, 0.5f));
    frames(50);
    EXPECT_TRUE(log.contains("tween failed: marker gone", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(fine, 1.0f);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, PauseHoldsThePlayPosition) {
    float value = 0.0f;
    auto tween = runner.play(floatTween(value, 1.0f, 1.0f));
    frames(20);
    // A paused tween isn't playing but is still active, so it can be resumed.
    tween.pause();
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    // These 50 frames don't count: the value stays at 0.2, and 20 frames after the resume it is
    // 0.4 rather than 0.9.
    frames(50);
    EXPECT_NEAR(value, 0.2f, 1e-3f);
    tween.resume();
    frames(20);
    EXPECT_NEAR(value, 0.4f, 1e-3f);
}

TEST_F(TweenTest, AFinishedTweenPlaysBackwardsToItsStartAndReportsTheRewind) {
    // The frame animation played back: frames 9 down to 0, then the rewind callback.
    engine::TweenRunner& shared = engine::Tweens::runner();
    int frame = 0;
    int completed = 0;
    int rewound = 0;
    auto tween = engine::tweenTo<int>([&] { return frame; }, [&](const int& f) { frame = f; }, 9, 1.0f)
                     .onComplete([&] { ++completed; })
                     .onRewind([&] { ++rewound; });
    // Starts on the shared runner, which outlives this test. The tween refers to local variables,
    // so it must be finished or killed before the test returns.
    tween.play();
    for (int i = 0; i < 100; ++i) {
        shared.update(0.01f, 0.01f);
    }
    EXPECT_EQ(frame, 9);
    EXPECT_FALSE(tween.isPlaying());
    // Works on a tween that has already finished: it runs from the end back to the start over the
    // same 1 s.
    tween.playBackwards();
    EXPECT_TRUE(tween.isPlaying());
    for (int i = 0; i < 50; ++i) {
        shared.update(0.01f, 0.01f);
    }
    EXPECT_EQ(frame, 5); // 4.5 frames left, rounded
    EXPECT_EQ(rewound, 0);
    // Ten frames more than the remaining half second needs. The rewind is reported once, and
    // reaching the start doesn't count as another completion.
    for (int i = 0; i < 60; ++i) {
        shared.update(0.01f, 0.01f);
    }
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(rewound, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.isPlaying());
    tween.kill();
    tween.playBackwards();
    EXPECT_FALSE(tween.isPlaying()) << "a killed tween stays killed";
}

TEST_F(TweenTest, AZeroLengthTweenSetsTheEndOnItsFirstUpdate) {
    float value = 0.0f;
    int completed = 0;
    // With no length, endless loops would never use up any time; the tween ends after its first
    // update instead, with one completion.
    runner.play(floatTween(value, 3.0f, 0.0f).setLoops(-1).onComplete([&] { ++completed; }));
    frames(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, PlayingTwiceOrPlayingANestedTweenIsRefused) {
    float value = 0.0f;
    auto tween = runner.play(floatTween(value, 1.0f, 1.0f));
    // Ignored: a second entry would move the tween twice per frame, so the runner's size has to
    // stay 1.
    runner.play(tween);
    EXPECT_EQ(runner.size(), 1u);
    engine::Sequence sequence;
    sequence.append(tween);
    EXPECT_TRUE(log.contains("already playing"));
    auto nested = floatTween(value, 2.0f, 1.0f);
    // From here on the sequence drives `nested`, so playing it by itself is refused. The sequence
    // isn't played, which leaves only the first tween in the runner.
    sequence.append(nested);
    runner.play(nested);
    EXPECT_EQ(runner.size(), 1u);
}

// Sum, difference and scaling by a float are all that this type offers for blending; unlike Colour
// it has no tweenLerp of its own.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

// A colour type without arithmetic, blended through its own tweenLerp.
struct Colour {
    unsigned char r = 0;
    unsigned char a = 0;
};
// Found by argument-dependent lookup, so it must stay in the namespace of Colour. The differences
// are computed as int, so a falling channel works: 255 to 0 at t 0.6 gives 255 - 153 = 102. t has
// to lie between 0 and 1, because a result outside the range of unsigned char makes the cast
// undefined.
Colour tweenLerp(const Colour& from, const Colour& to, float t) {
    return {static_cast<unsigned char>(from.r + (to.r - from.r) * t),
            static_cast<unsigned char>(from.a + (to.a - from.a) * t)};
}

TEST_F(TweenTest, VectorsColoursArraysAndIntegersTween) {
    Vec3 position;
    Colour colour{0, 255};
    std::array<float, 2> size{0.0f, 10.0f};
    int frame = 0;
    runner.play(engine::tweenTo<Vec3>([&] { return position; }, [&](const Vec3& v) { position = v; },
                                      Vec3{10.0f, -20.0f, 4.0f}, 1.0f));
    runner.play(engine::tweenTo<Colour>([&] { return colour; }, [&](const Colour& c) { colour = c; },
                                        Colour{200, 0}, 1.0f));
    runner.play(engine::tweenTo<std::array<float, 2>>(
        [&] { return size; }, [&](const std::array<float, 2>& s) { size = s; }, {100.0f, 0.0f}, 1.0f));
    runner.play(engine::tweenTo<int>([&] { return frame; }, [&](const int& f) { frame = f; }, 9, 1.0f));
    // Each value has covered 0.6 of its own distance: y is -20 × 0.6 = -12, and size[1] falls from
    // 10 to 4.
    frames(60);
    EXPECT_NEAR(position.x, 6.0f, 1e-3f);
    EXPECT_NEAR(position.y, -12.0f, 1e-3f);
    EXPECT_NEAR(position.z, 2.4f, 1e-3f);
    // The cast in tweenLerp cuts off the fraction, so a result just below 120 becomes 119; hence
    // the tolerance of 1.
    EXPECT_NEAR(colour.r, 120, 1);
    EXPECT_NEAR(colour.a, 102, 1);
    EXPECT_NEAR(size[0], 60.0f, 1e-3f);
    EXPECT_NEAR(size[1], 4.0f, 1e-3f);
    EXPECT_EQ(frame, 5); // 5.4 rounds to the nearest frame
}

TEST_F(TweenTest, TheEnginesVectorAndColourTypesTween) {
    engine::Vec2 anchored{0.0f, 100.0f};
    engine::Color tint{1.0f, 1.0f, 1.0f, 0.0f};
    runner.play(engine::tweenTo<engine::Vec2>([&] { return anchored; },
                                              [&](const engine::Vec2& v) { anchored = v; },
                                              engine::Vec2{50.0f, 0.0f}, 1.0f));
    runner.play(engine::tweenTo<engine::Color>([&] { return tint; },
                                               [&](const engine::Color& c) { tint = c; },
                                               engine::Color{0.0f, 0.5f, 1.0f, 1.0f}, 1.0f));
    // At 0.4 of the way, anchored.y is 100 - 40 = 60 and tint.g is 1 - 0.5 × 0.4 = 0.8. Blue has
    // the same start and end and must not drift.
    frames(40);
    EXPECT_NEAR(anchored.x, 20.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, 60.0f, 1e-3f);
    EXPECT_NEAR(tint.r, 0.6f, 1e-4f);
    EXPECT_NEAR(tint.g, 0.8f, 1e-4f);
    EXPECT_NEAR(tint.b, 1.0f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.4f, 1e-4f);
}

TEST_F(TweenTest, APathRunsThroughEveryWayPointAtEvenSpeed) {
    Vec3 position{0.0f, 0.0f, 0.0f};
    std::vector<Vec3> seen;
    runner.play(engine::tweenPath<Vec3>([&] { return position; },
                                        [&](const Vec3& v) {
                                            position = v;
                                            // Keeps every position the tween sets, so that the
                                            // route can be checked as well as the end.
                                            seen.push_back(v);
                                        },
                                        {Vec3{100.0f, 0.0f, 0.0f}, Vec3{100.0f, 100.0f, 50.0f}}, 1.0f));
    frames(100);
    EXPECT_NEAR(position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(position.y, 100.0f, 1e-3f);
    EXPECT_NEAR(position.z, 50.0f, 1e-3f);
    // Smallest distance from p to a recorded position. With nothing recorded it returns 1e9, which
    // fails the check below.
    auto closest = [&](const Vec3& p) {
        float best = 1e9f;
        for (const Vec3& s : seen) {
            const Vec3 d = s - p;
            best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        return best;
    };
    // A frame rarely lands exactly on a way point. The straight legs are 100 and about 112 long,
    // so 100 frames move a little over 2 units each, and the nearest one should be about half a
    // step away.
    EXPECT_LT(closest(Vec3{100.0f, 0.0f, 0.0f}), 2.0f);
    // Constant speed: consecutive frames cover similar distances.
    float shortest = 1e9f;
    float longest = 0.0f;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const Vec3 d = seen[i] - seen[i - 1];
        const float step = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    // Compares by multiplying, so a frame without movement makes the right side 0 and fails the
    // test instead of dividing by zero.
    EXPECT_LT(longest, shortest * 1.5f);
}

} // namespace

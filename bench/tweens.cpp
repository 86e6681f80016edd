// Cost of one frame of the tween runner with many animations running at once.
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 10,000 endless ping-pong float tweens (a screen full of pulsing marks, and then some);
// the second argument picks the ease: 1 in-out sine (the pulses), 0 linear.
void BM_AdvanceRunningTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const engine::Ease ease = state.range(1) != 0 ? engine::Ease::InOutSine : engine::Ease::Linear;
    std::vector<float> values(count, 0.0f);
    engine::TweenRunner runner;
    for (std::size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        runner.play(engine::tweenFloat([value] { return *value; }, [value](const float& v) { *value = v; },
                                       1.0f, 0.5f + static_cast<float>(i % 7) * 0.1f)
                        .setEase(ease)
                        .setLoops(-1, engine::LoopType::Yoyo));
    }
    for (auto _ : state) {
        runner.update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_AdvanceRunningTweens)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

// The same number of tweens grouped as 2,500 endless four-step sequences with callbacks.
void BM_AdvanceRunningSequences(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count * 4, 0.0f);
    std::int64_t callbacks = 0;
    engine::TweenRunner runner;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Sequence sequence;
        for (int step = 0; step < 4; ++step) {
            float* value = &values[i * 4 + static_cast<std::size_t>(step)];
            sequence.insert(0.1f * static_cast<float>(step),
                            engine::tweenFloat([value] { return *value; },
                                               [value](const float& v) { *value = v; }, 1.0f, 0.3f));
        }
        sequence.insertCallback(0.35f, [&callbacks] { ++callbacks; });
        runner.play(sequence.setLoops(-1, engine::LoopType::Restart));
    }
    for (auto _ : state) {
        runner.update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(callbacks);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count) * 4);
}
BENCHMARK(BM_AdvanceRunningSequences)->Arg(2500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

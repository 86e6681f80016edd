// Cost of what the game does per analytics event and per ad answer: the parameter text,
// a call through the Java interop into the desktop stand-in (a JSON line appended to the
// analytics file) and a plug-in message delivered between frames.

#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Messages.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/CVAnalytics.h"
#include "game/sdk/EventParams.h"
#include "game/sdk/standin/StandinPlugin.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const Corvane::ParamList kParams = {{{"level", std::string("Stage_12")}, {"time", 57}}};

void ParamsText(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Corvane::ParamsText(kParams));
    }
}
BENCHMARK(ParamsText);

void TaskEventIntoTheAnalyticsFile(benchmark::State& state) {
    engine::log::setStderrMuted(true);
    auto file = std::filesystem::temp_directory_path() / "bench_sdk_analytics.jsonl";
    OrbelSDK::Standin::StandinSettings settings;
    settings.analyticsFileLimitBytes = 4 * 1024 * 1024;
    auto plugin = OrbelSDK::Standin::StandinPlugin::install(settings, file);
    for (auto _ : state) {
        Corvane::CVAnalytics::LogTaskEventWithPageNew("game_main", "content", "complete", true, kParams);
    }
    plugin.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".1");
}
BENCHMARK(TaskEventIntoTheAnalyticsFile);

void TaskEventWithoutPlugin(benchmark::State& state) {
    engine::log::setStderrMuted(true);
    Corvane::CVAnalytics::Reload();
    for (auto _ : state) {
        Corvane::CVAnalytics::LogTaskEventWithPageNew("game_main", "content", "complete", true, kParams);
    }
}
BENCHMARK(TaskEventWithoutPlugin);

void MessageToEvent(benchmark::State& state) {
    engine::log::setStderrMuted(true);
    OrbelSDK::AdsManager ads;
    int raised = 0;
    auto subscription = ads.onRewardComplete.subscribe([&] { ++raised; });
    for (auto _ : state) {
        engine::messages::send(OrbelSDK::AdsManager::kReceiverObject, "Callback", "REWARD_COMPLETE");
        engine::MainThreadQueue::instance().drain();
    }
    benchmark::DoNotOptimize(raised);
}
BENCHMARK(MessageToEvent);

} // namespace

BENCHMARK_MAIN();

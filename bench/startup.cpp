// The start-up of the main scene, from an engine reset over the authored assets and a data
// folder left by an earlier launch to the hand-over to the initial room, on the fixed-step loop;
// against a bare baseline (the same reset and frames over an empty main scene), with the ratio.
// The start-up queue, the preferences load and the asset reads are timed apart. CPU time, median
// of the repetitions; the goal is 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/MainScene.h"
#include "bench/support/StartupLaunch.h"
#include "bench/support/TempFolder.h"
#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "framework/core/locator/Services.h"
#include "game/shell/BalanceDataLoader.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/UIConfig.h"

namespace {

using Bench::ResetProcess;
using Bench::RunStartup;
using Configuration = Modules::General::InitializationQueue::InitializationQueueConfiguration;
using Queue = Modules::General::InitializationQueue::InitializationQueue;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr double kGoalMs = 50.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The same reset and frames over a main scene with nothing in it.
void RunBare(int frames) {
    ResetProcess();
    Engine::SceneManager::RegisterScene(App::MainScene::kName, [](Engine::Scene) {});
    Engine::SceneManager::LoadScene(App::MainScene::kName);
    for (int i = 0; i < frames; ++i) Engine::Player::Step(kStep);
    Engine::Player::Shutdown();
}

// A data folder with the preferences an earlier launch left.
struct Setup {
    Bench::TempFolder data;
    Setup() {
        Engine::Debug::SetEchoToStderr(false);
        Bench::FirstLaunch(data.path);
    }
};

void BM_StartupToHandOver(benchmark::State& state) {
    Setup setup;
    Clock::duration queue{};
    int frames = 0;
    for (auto _ : state) {
        Bench::Launch launch = RunStartup(setup.data.path);
        if (!launch.handedOver) {
            state.SkipWithError("the start-up did not hand over");
            break;
        }
        queue += launch.queue;
        frames = launch.frames;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["queue_ms"] = n > 0 ? Ms(queue) / n : 0.0;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_StartupToHandOver)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BareResetAndFrames(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) RunBare(3);
}
BENCHMARK(BM_BareResetAndFrames)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Both timed alternately, each launch against the bare frames it took.
void BM_StartupOverBareRatio(benchmark::State& state) {
    Setup setup;
    Clock::duration startup{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        Bench::Launch launch = RunStartup(setup.data.path);
        auto t1 = Clock::now();
        RunBare(launch.frames);
        auto t2 = Clock::now();
        startup += t1 - t0;
        bare += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = Ms(startup) / n;
    state.counters["bare_ms"] = Ms(bare) / n;
    state.counters["ratio"] = bare.count() > 0 ? Ms(startup) / Ms(bare) : 0.0;
}
BENCHMARK(BM_StartupOverBareRatio)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The preferences file of a later launch read and first asked.
void BM_StartupPrefsLoad(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        auto store = Engine::FilePrefsStore::InFolder(setup.data.path);
        benchmark::DoNotOptimize(store->HasKey("inventory"));
    }
}
BENCHMARK(BM_StartupPrefsLoad)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The settings assets the start-up reads, from the files.
void BM_StartupAssetReads(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        Engine::Resources::Reset();
        Configuration::ResetCache();
        auto config = Code::GlobalConfig::LoadSelf();
        benchmark::DoNotOptimize(Configuration::Instance());
        benchmark::DoNotOptimize(Engine::Resources::Load<Code::UIConfig>(config->GetUIConfigResourcePath()));
        benchmark::DoNotOptimize(Engine::Resources::Load<Code::ContentItemsLibrary>(config->GetContentLibraryPath()));
        benchmark::DoNotOptimize(Code::LoadBalanceData());
    }
}
BENCHMARK(BM_StartupAssetReads)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The authored start-up queue alone, over a fresh container.
void BM_StartupQueue(benchmark::State& state) {
    Setup setup;
    ResetProcess();
    App::MainScene::Register(nullptr, nullptr);
    const auto configuration = Configuration::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        Modules::General::Services::Reset();
        Engine::Player::Reset();
        App::MainScene::Register(nullptr, nullptr);
        state.ResumeTiming();
        Queue queue;
        bool done = false;
        queue.SetOnComplete(System::Action<>([&done] { done = true; }));
        queue.Apply(*configuration);
        if (!done) {
            state.SkipWithError("the queue did not complete");
            break;
        }
    }
}
BENCHMARK(BM_StartupQueue)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

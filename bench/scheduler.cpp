// 10,000 delayed one-shot tasks, due evenly across 100 frames: posting them and running the
// frames until the last has fired.
#include <benchmark/benchmark.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/MainThread.h"

namespace {

// Each iteration posts all the tasks, steps the player through the frames and checks that the
// count of fired tasks matches. Posting and stepping are timed together.
constexpr int kTasks = 10000;
constexpr int kFrames = 100;
constexpr float kFrame = 1.0f / 60.0f;

void BM_DelayedTasksAcrossFrames(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    System::MainThread::Record();
    Engine::Player::Reset();
    auto& scheduler = Modules::General::Scheduler::Instance();
    int owners[100] = {};
    int fired = 0;
    System::Action<> action([&fired] { ++fired; });
    for (auto _ : state) {
        fired = 0;
        for (int i = 0; i < kTasks; ++i) {
            const int frame = i % kFrames;
            // The half frame keeps due times away from frame boundaries, where float rounding
            // could shift a task by a frame. Each frame gets 100 tasks with one owner; the last
            // are due at 99.5 frames, about 1.658 s.
            scheduler.CallMethodWithDelay(&owners[frame], action, (static_cast<float>(frame) + 0.5f) * kFrame, false);
        }
        // One step beyond the 100 frames leaves a margin for the last tasks before the count is
        // checked.
        for (int f = 0; f < kFrames + 1; ++f) Engine::Player::Step(kFrame);
        if (fired != kTasks) state.SkipWithError("not every task fired");
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
    Engine::Player::Reset();
}
BENCHMARK(BM_DelayedTasksAcrossFrames)->Unit(benchmark::kMillisecond);

}  // namespace

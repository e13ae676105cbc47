// An authored level played headless: the shipped levels configuration, shapes, cream skins and
// nozzle values, a tape of 13 segments stepped at speed scale 1.5, the nozzle pressed by a
// stand-in player (held 45 frames, released 15) through the valve and its cream emitter, at a
// fixed 60 frames a second until the tape stops at the finish. Each iteration plays the level
// twice: with the cream, and as the baseline with the stand-in never pressing (tape and shapes
// alone). Counters: simulated seconds per wall second with cream and without, their ratio, the
// ratio against real time (1.0), the frames played, the rings emitted and at most alive, the
// rings' first contacts (and those on shapes rather than the tape) and the errors logged.
#include <benchmark/benchmark.h>

#include "bench/support/HeadlessLevel.h"
#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "game/shell/Env.h"

namespace {

using Bench::PlayedLevel;

void BM_LevelHeadless(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    if (!Bench::PrepareLevel()) {
        state.SkipWithError("the authored levels configuration or global configuration is missing");
        return;
    }
    Engine::LogCapture errors;
    PlayedLevel withCream, baseline;
    for (auto _ : state) {
        const PlayedLevel a = Bench::PlayLevel(true);
        const PlayedLevel b = Bench::PlayLevel(false);
        withCream.simulated += a.simulated, withCream.wall += a.wall, withCream.frames = a.frames;
        withCream.rings = a.rings, withCream.peak = a.peak, withCream.contacts = a.contacts;
        withCream.onShapes = a.onShapes;
        baseline.simulated += b.simulated, baseline.wall += b.wall;
    }
    const double ours = withCream.wall > 0 ? withCream.simulated / withCream.wall : 0.0;
    const double base = baseline.wall > 0 ? baseline.simulated / baseline.wall : 0.0;
    state.counters["sim_s_per_wall_s"] = ours;
    state.counters["no_cream_sim_s_per_wall_s"] = base;
    state.counters["ratio_vs_realtime"] = ours / 1.0;
    state.counters["ratio_vs_no_cream"] = base > 0 ? ours / base : 0.0;
    state.counters["frames"] = withCream.frames;
    state.counters["rings_emitted"] = withCream.rings;
    state.counters["peak_rings"] = withCream.peak;
    state.counters["ring_contacts"] = withCream.contacts;
    state.counters["contacts_on_shapes"] = withCream.onShapes;
    state.counters["errors_logged"] = static_cast<double>(errors.Count(Engine::LogType::Error));
    Code::Env::Clear();
    Engine::Player::Reset();
}
BENCHMARK(BM_LevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

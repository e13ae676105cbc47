// The cream rope's step on a steady rope (lying on the tape, hanging and being extruded) of
// about 200, 300 and 1000 rings at speed scale 1.5 (15 sub-steps), timed alternately with
// Box2D's b2Rope of as many vertices at 15 iterations (default tuning, gravity down, the first
// vertex pinned). Counters: ns per ring per sub-step, ns per b2Rope vertex per iteration, their
// ratio, and heap allocations per step after warm-up. The mesh rebuild is timed apart. Each
// benchmark first replays the golden run and stops with an error if its checksum moved.
#include <benchmark/benchmark.h>
#include <box2d/b2_rope.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Player.h"
#include "game/gameplay/CreamRope.h"
#include "tests/support/CreamRopeScene.h"
#include "tests/support/CreamRopeGolden.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Out of line, so the compiler never pairs an inlined malloc with a sized delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

bool GoldenHolds(benchmark::State& state) {
    Engine::Player::Reset();
    Testing::CreamRopeScene golden;
    for (int frame = 0; frame < Testing::kCreamGoldenFrames; ++frame) golden.Frame(frame);
    if (golden.Checksum() == Testing::kCreamGoldenChecksum) return true;
    state.SkipWithError("the golden run's checksum changed");
    return false;
}

// Tape speeds that give about the asked number of live rings at one ring a frame.
float TapeSpeedFor(int rings) { return 60.0f * 3.75f / (1.5f * static_cast<float>(rings)); }

constexpr int kAlwaysOn = 1 << 30;

void BM_CreamRopeVsB2Rope(benchmark::State& state) {
    if (!GoldenHolds(state)) return;
    const int target = static_cast<int>(state.range(0));
    Engine::Player::Reset();
    Testing::CreamRopeScene scene(0.01f, TapeSpeedFor(target));
    scene.rope->Reserve(target * 2);
    int frame = 0;
    for (; frame < 2400; ++frame) scene.Frame(frame, kAlwaysOn, 0, false);

    std::vector<b2Vec2> vertices(static_cast<std::size_t>(target));
    std::vector<float> masses(static_cast<std::size_t>(target), 1.0f);
    for (int i = 0; i < target; ++i) vertices[static_cast<std::size_t>(i)].Set(0.05f * static_cast<float>(i), 0.0f);
    masses[0] = 0.0f;
    b2RopeDef def;
    def.vertices = vertices.data();
    def.count = target;
    def.masses = masses.data();
    def.gravity.Set(0.0f, -10.0f);
    b2Rope b2rope;
    b2rope.Create(def);
    const b2Vec2 pin(0.0f, 0.0f);

    Clock::duration ours{}, theirs{};
    long long rings = 0, allocations = 0;
    for (auto _ : state) {
        scene.MoveTape();
        const long long before = gAllocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        scene.StepRope(frame++, kAlwaysOn, 0, false);
        const auto t1 = Clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        b2rope.Step(1.0f / 60.0f, 15, pin);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
        rings += static_cast<long long>(scene.rope->AllParts().size());
    }
    const double n = static_cast<double>(state.iterations());
    const double meanRings = static_cast<double>(rings) / n;
    const double perRing = std::chrono::duration<double, std::nano>(ours).count() / (n * meanRings * 15.0);
    const double perVertex = std::chrono::duration<double, std::nano>(theirs).count() / (n * target * 15.0);
    state.counters["rings"] = meanRings;
    state.counters["ns_per_ring_substep"] = perRing;
    state.counters["b2_ns_per_vertex_iter"] = perVertex;
    state.counters["ratio"] = perVertex > 0 ? perRing / perVertex : 0.0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_CreamRopeVsB2Rope)->Arg(200)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CreamMeshRebuild(benchmark::State& state) {
    if (!GoldenHolds(state)) return;
    const int target = static_cast<int>(state.range(0));
    Engine::Player::Reset();
    Testing::CreamRopeScene scene(0.01f, TapeSpeedFor(target));
    for (int frame = 0; frame < 2400; ++frame) scene.Frame(frame, kAlwaysOn, 0, true);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        scene.builder.CreateCreamMesh(*scene.rope, scene.mesh);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(scene.mesh.vertices.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rings"] = static_cast<double>(scene.rope->AllParts().size());
    state.counters["vertices"] = static_cast<double>(scene.mesh.vertices.size());
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_CreamMeshRebuild)->Arg(200)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

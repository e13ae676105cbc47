// One engine frame over 10,000 active components against a bare loop making the same virtual
// calls on the same objects, and the cost of a weak-handle dereference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "runtime/MainThread.h"

namespace {

constexpr int kComponents = 10'000;

class Worker : public Engine::Component {
public:
    void OnUpdate() override { counter += 1; }
    long counter = 0;
};

struct World {
    std::vector<Worker*> workers;
    std::vector<Engine::Ref<Worker>> refs;
    std::vector<Engine::Component*> components;

    World() {
        Engine::Debug::SetEchoToStderr(false);
        System::MainThread::Record();
        Engine::Player::Reset();
        // 100 objects of 100 components each.
        for (int o = 0; o < kComponents / 100; ++o) {
            auto* go = Engine::GameObject::Create("Object");
            for (int c = 0; c < 100; ++c) workers.push_back(go->AddComponent<Worker>());
        }
        Engine::Player::Step(1.0f / 60.0f);  // the starts
        refs.assign(workers.begin(), workers.end());
        components.assign(workers.begin(), workers.end());
    }
    ~World() { Engine::Player::Reset(); }
};

// Calls the per-frame hook through the engine's base type, as the frame loop does, so the
// compiler cannot turn it into a direct call.
struct Caller : Engine::Component {
    static void Update(Engine::Component* c) { (c->*(&Caller::OnUpdate))(); }
};

void BareLoop(const std::vector<Engine::Component*>& components) {
    for (Engine::Component* c : components) Caller::Update(c);
}

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) Engine::Player::Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(world.workers.front()->counter);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineFrame);

void BM_BareVirtualLoop(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        BareLoop(world.components);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareVirtualLoop);

// Both loops timed alternately; the counters give each per frame and their ratio.
void BM_EngineOverBareRatio(benchmark::State& state) {
    World world;
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Player::Step(1.0f / 60.0f);
        auto t1 = Clock::now();
        BareLoop(world.components);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engine += t1 - t0;
        bare += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    double engineNs = std::chrono::duration<double, std::nano>(engine).count() / n;
    double bareNs = std::chrono::duration<double, std::nano>(bare).count() / n;
    state.counters["engine_ns"] = engineNs;
    state.counters["bare_ns"] = bareNs;
    state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0.0;
}
BENCHMARK(BM_EngineOverBareRatio);

void BM_RefDereference(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        long sum = 0;
        for (const auto& ref : world.refs) sum += ref->counter;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RefDereference);

void BM_RawPointerDereference(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        long sum = 0;
        for (Worker* w : world.workers) sum += w->counter;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RawPointerDereference);

}  // namespace

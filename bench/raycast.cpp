// 1,000 rays into 2,000 box colliders: the physics queries (tree broad phase, with and without
// the per-query transform check) against a brute-force loop over the same world boxes, and the
// checking queries against the unchecked ones over unmoved colliders, timed alternately.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "runtime/MainThread.h"

namespace {

// The benchmarks share one scene of random boxes and rays, built on first use and left unmoved
// afterwards. The query benchmarks go through Physics, while the brute-force one walks the shapes
// stored beside the rays. Whether queries check transforms is a global setting that outlasts a
// benchmark, so each one that uses Physics sets it for itself and syncs the transforms before its
// loop.
constexpr int kColliders = 2'000;
constexpr int kRays = 1'000;

struct Scene {
    std::vector<Engine::Ray> rays;
    std::vector<Engine::Detail::Shape> shapes;

    Scene() {
        Engine::Debug::SetEchoToStderr(false);
        System::MainThread::Record();
        Engine::Player::Reset();
        // The fixed seed makes runs comparable. All boxes and then all rays draw from this one
        // sequence, so an added or removed draw changes everything after it.
        Engine::Random::InitState(42);
        for (int i = 0; i < kColliders; ++i) {
            auto* go = Engine::GameObject::Create("Box");
            go->transform()->SetPosition(Engine::Vector3(Engine::Random::Range(-50.0f, 50.0f),
                                                         Engine::Random::Range(-50.0f, 50.0f),
                                                         Engine::Random::Range(-50.0f, 50.0f)));
            go->transform()->SetRotation(Engine::Random::rotation());
            auto* box = go->AddComponent<Engine::BoxCollider>();
            box->SetSize(Engine::Vector3(Engine::Random::Range(0.5f, 3.0f), Engine::Random::Range(0.5f, 3.0f),
                                         Engine::Random::Range(0.5f, 3.0f)));
            // Taken once position, rotation and size are set, because the stored shape does not
            // follow later changes to the collider.
            shapes.push_back(box->WorldShape());
        }
        for (int i = 0; i < kRays; ++i)
            rays.emplace_back(Engine::Random::insideUnitSphere() * 60.0f, Engine::Random::onUnitSphere());
        Engine::Player::Step(1.0f / 60.0f);
    }
};

Scene& TheScene() {
    // Built on the first call and reused by later benchmarks and repeated runs. Callers fetch it
    // before their timed loop, which keeps the construction out of the results.
    static Scene scene;
    return scene;
}

int CastAll(const Scene& scene) {
    int hits = 0;
    for (const Engine::Ray& ray : scene.rays) {
        Engine::RaycastHit hit;
        // The limit of 200 cuts off no box: an origin lies at most 60 from the centre, and the
        // farthest box corner about 86.6 + 2.6 from it, which makes some 149 in all.
        hits += Engine::Physics::Raycast(ray, hit, 200.0f) ? 1 : 0;
    }
    return hits;
}

void RunQueries(benchmark::State& state, bool autoSync) {
    Scene& scene = TheScene();
    Engine::Physics::SetAutoSyncTransforms(autoSync);
    // Brings physics up to date before timing, which matters most with the automatic check off.
    Engine::Physics::SyncTransforms();
    int hits = 0;
    for (auto _ : state) hits += CastAll(scene);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_RaycastTree(benchmark::State& state) { RunQueries(state, false); }
BENCHMARK(BM_RaycastTree)->Unit(benchmark::kMillisecond);

void BM_RaycastTreeCheckingTransforms(benchmark::State& state) { RunQueries(state, true); }
BENCHMARK(BM_RaycastTreeCheckingTransforms)->Unit(benchmark::kMillisecond);

// The same 1,000 queries with and without the transform check, alternately; the counters give
// each pass and their ratio.
void BM_CheckingOverUncheckedRatio(benchmark::State& state) {
    Scene& scene = TheScene();
    Engine::Physics::SyncTransforms();
    using Clock = std::chrono::steady_clock;
    Clock::duration checking{}, unchecked{};
    int hits = 0;
    for (auto _ : state) {
        // Switched before t0, so its cost stays out of the unchecked pass; the switch back on
        // falls after t1 and counts towards the checking pass. Taking turns within an iteration
        // spreads slow drifts in machine speed over both sums.
        Engine::Physics::SetAutoSyncTransforms(false);
        auto t0 = Clock::now();
        hits += CastAll(scene);
        auto t1 = Clock::now();
        Engine::Physics::SetAutoSyncTransforms(true);
        hits += CastAll(scene);
        auto t2 = Clock::now();
        unchecked += t1 - t0;
        checking += t2 - t1;
    }
    benchmark::DoNotOptimize(hits);
    double n = static_cast<double>(state.iterations());
    // The averages are per pass of 1,000 rays, not per ray. A ratio of 1.1 would mean that the
    // check adds a tenth to the query time.
    double checkingNs = std::chrono::duration<double, std::nano>(checking).count() / n;
    double uncheckedNs = std::chrono::duration<double, std::nano>(unchecked).count() / n;
    state.counters["checking_ns"] = checkingNs;
    state.counters["unchecked_ns"] = uncheckedNs;
    state.counters["ratio"] = uncheckedNs > 0 ? checkingNs / uncheckedNs : 0.0;
}
BENCHMARK(BM_CheckingOverUncheckedRatio)->Unit(benchmark::kMillisecond);

void BM_RaycastBruteForce(benchmark::State& state) {
    Scene& scene = TheScene();
    int hits = 0;
    for (auto _ : state) {
        for (const Engine::Ray& ray : scene.rays) {
            float best = 200.0f;
            bool any = false;
            for (const Engine::Detail::Shape& shape : scene.shapes) {
                float distance = 0.0f;
                Engine::Vector3 normal;
                // Passing best as the limit is what yields the nearest hit, since distance is
                // stored without a comparison: after a hit at 80, a later box has to be hit nearer
                // than that to replace it.
                if (shape.Raycast(ray, best, distance, normal)) {
                    best = distance;
                    any = true;
                }
            }
            hits += any ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastBruteForce)->Unit(benchmark::kMillisecond);

}  // namespace

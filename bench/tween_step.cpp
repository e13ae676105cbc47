// 10,000 live tweens stepped once per iteration; reports the time per tween.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace {

namespace Tw = Engine::Tween;

// Even indices animate a float and odd ones a vector, so an argument of 10,000 gives 5,000 tweens
// of each kind.
void BM_TweenStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Both vectors get their full size before any tween exists, since the lambdas keep a reference
    // to the vector and an index into it.
    std::vector<float> floats(static_cast<std::size_t>(count));
    std::vector<Engine::Vector3> vectors(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto k = static_cast<std::size_t>(i);
        if (i % 2 == 0) {
            Tw::To([&floats, k] { return floats[k]; }, [&floats, k](float v) { floats[k] = v; }, 1.0f, 2.0f)
                .SetLoops(-1, Tw::LoopType::Yoyo)
                .SetEase(Tw::Ease::InOutSine);
        } else {
            Tw::To([&vectors, k] { return vectors[k]; }, [&vectors, k](Engine::Vector3 v) { vectors[k] = v; },
                   Engine::Vector3(1, 2, 3), 1.5f)
                .SetLoops(-1, Tw::LoopType::Restart);
        }
    }
    for (auto _ : state) {
        Tw::Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(vectors.data());
    }
    // The inverted rate is elapsed seconds divided by tweens stepped: 10,000 tweens over 100
    // iterations in 0.05 s give 0.05 / 1,000,000, or 50 ns.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * count);
    // The tweens refer to the local vectors, so they are killed, and a zero-length step is run,
    // before those vectors go out of scope.
    Tw::KillAll();
    Tw::Step(0.0f, 0.0f);
}

BENCHMARK(BM_TweenStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tweens inside 1,000 sequences of ten.
void BM_SequenceStep(benchmark::State& state) {
    std::vector<float> floats(10000);
    for (int s = 0; s < 1000; ++s) {
        Tw::Sequence seq = Tw::NewSequence();
        for (int j = 0; j < 10; ++j) {
            // Each sequence owns ten consecutive slots: sequence 999 with j = 9 reaches 9,999, the
            // last element.
            auto k = static_cast<std::size_t>(s * 10 + j);
            seq.Join(Tw::To([&floats, k] { return floats[k]; }, [&floats, k](float v) { floats[k] = v; }, 1.0f, 1.0f));
        }
        // The looping is set on the sequence, not on its joined tweens.
        seq.SetLoops(-1, Tw::LoopType::Yoyo);
    }
    for (auto _ : state) {
        Tw::Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
    }
    state.counters["ns_per_tween"] = benchmark::Counter(
        10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The same teardown order applies here, because these lambdas refer to floats.
    Tw::KillAll();
    Tw::Step(0.0f, 0.0f);
}

BENCHMARK(BM_SequenceStep)->Unit(benchmark::kMicrosecond);

}  // namespace

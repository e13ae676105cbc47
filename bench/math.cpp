// Hot math paths: curve evaluation (tween eases every frame), rotations and matrix products
// (transform hierarchies).
#include <benchmark/benchmark.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace {

using namespace Engine;

// Each benchmark varies its input from pass to pass and hands the result to DoNotOptimize, so the
// compiler cannot drop the work as unused. The two curve benchmarks share one sweep of t and
// differ in their keys; the other two let their input grow for as long as the loop runs.
void BM_CurveEvaluateHermite(benchmark::State& state) {
    AnimationCurve curve{Keyframe(0, 0, 0, 1), Keyframe(0.3f, 0.8f, 1, 1), Keyframe(0.7f, 0.6f, -1, 0),
                         Keyframe(1, 1, 2, 0)};
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.001f;
        // Wrapping here keeps t within the keys' range of 0 to 1, so a sweep of about a thousand
        // steps crosses all three segments.
        if (t > 1) t = 0;
    }
}
BENCHMARK(BM_CurveEvaluateHermite);

void BM_CurveEvaluateWeighted(benchmark::State& state) {
    Keyframe a(0, 0, 0, 2, 0.5f, 0.8f), b(1, 1, 0.5f, 0, 0.9f, 0.2f);
    a.weightedMode = WeightedMode::Both;
    b.weightedMode = WeightedMode::Both;
    AnimationCurve curve{a, b};
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.001f;
        if (t > 1) t = 0;
    }
}
BENCHMARK(BM_CurveEvaluateWeighted);

void BM_QuaternionEulerRoundTrip(benchmark::State& state) {
    float angle = 0;
    for (auto _ : state) {
        Quaternion q = Quaternion::Euler(angle, angle * 2, angle * 3);
        benchmark::DoNotOptimize(q.eulerAngles());
        angle += 0.37f;
    }
}
BENCHMARK(BM_QuaternionEulerRoundTrip);

void BM_MatrixTrsMultiplyInverse(benchmark::State& state) {
    Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    float x = 0;
    for (auto _ : state) {
        // Only the child is rebuilt in the timing; x changes both its offset and its rotation, so
        // no two products are alike.
        Matrix4x4 child = parent * Matrix4x4::TRS({x, 0, 0}, Quaternion::Euler(0, x, 0), Vector3::one);
        benchmark::DoNotOptimize(child.inverse());
        x += 0.01f;
    }
}
BENCHMARK(BM_MatrixTrsMultiplyInverse);

}  // namespace

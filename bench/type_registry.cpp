/*
 * Times single operations of the runtime's type registry, delegates and events, one per benchmark.
 * A small interface and its implementation are declared and described at namespace scope, which
 * gives the lookups and the cast registered types to work on. Setup stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace BenchShop {
struct IShop {
    virtual ~IShop() = default;
};
struct Shop : IShop {};
}  // namespace BenchShop

CREAMLINE_DECLARE_TYPE(BenchShop::IShop);
CREAMLINE_DECLARE_TYPE(BenchShop::Shop);

CREAMLINE_TYPE(BenchShop::IShop, "BenchShop.IShop") { b.Interface(); }
CREAMLINE_TYPE(BenchShop::Shop, "BenchShop.Shop") { b.Implements<BenchShop::IShop>().Constructor<>(); }

namespace {

void TypeOfRegistered(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(&System::TypeOf<BenchShop::IShop>());
}
BENCHMARK(TypeOfRegistered);

void TypeOfSharedList(benchmark::State& state) {
    // Looks up a composed type, a vector of shared pointers, which has no description of its own
    // here.
    for (auto _ : state) benchmark::DoNotOptimize(&System::TypeOf<std::vector<std::shared_ptr<BenchShop::IShop>>>());
}
BENCHMARK(TypeOfSharedList);

void CastToInterface(benchmark::State& state) {
    // Held as void, so the cast has to rely on the two type objects rather than on the static
    // type.
    std::shared_ptr<void> shop = std::make_shared<BenchShop::Shop>();
    const auto& from = System::TypeOf<BenchShop::Shop>();
    const auto& to = System::TypeOf<BenchShop::IShop>();
    for (auto _ : state) benchmark::DoNotOptimize(from.Cast(shop, to));
}
BENCHMARK(CastToInterface);

void DelegateEquality(benchmark::State& state) {
    auto a = System::Action<int>([](int) {});
    // A copy, so the comparison is between two delegates made from the same lambda.
    auto b = a;
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(DelegateEquality);

void RaiseEventWithFourHandlers(benchmark::State& state) {
    System::Event<int> e;
    int sum = 0;
    for (int i = 0; i < 4; ++i) e.Add([&sum](int v) { sum += v; });
    for (auto _ : state) e.Raise(1);
    // Using the sum after the loop keeps the handlers' additions from being optimised away.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(RaiseEventWithFourHandlers);

}  // namespace

// Resolution through the service container against building the same objects with make_shared.
// Each resolving benchmark also reports the direct cost (direct_ns) and resolve / direct (ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "runtime/ReadOnlyList.h"
#include "runtime/Type.h"

namespace ContainerBench {

// The benchmarks resolve by interface, so the four interfaces here are the keys the
// implementations below are registered under.
class IWallet {
public:
    virtual ~IWallet() = default;
    virtual int Coins() const = 0;
};
class IClock {
public:
    virtual ~IClock() = default;
};
class IShop {
public:
    virtual ~IShop() = default;
};
class IOffer {
public:
    virtual ~IOffer() = default;
    virtual int Price() const = 0;
};

class Wallet : public IWallet {
public:
    int Coins() const override { return coins; }
    int coins = 10;
};
class Clock : public IClock {
public:
    long ticks = 0;
};
class Shop : public IShop {
public:
    // Takes the pointers by value and moves them on, so a temporary costs no extra reference count
    // change. The type entry for Shop names the same two parameters in the same order; change both
    // together.
    Shop(std::shared_ptr<IWallet> wallet, std::shared_ptr<IClock> clock)
        : wallet(std::move(wallet)), clock(std::move(clock)) {}
    std::shared_ptr<IWallet> wallet;
    std::shared_ptr<IClock> clock;
};
// A separate type for each N, which lets five implementations be registered under the one IOffer
// interface.
template <int N>
class Offer : public IOffer {
public:
    int Price() const override { return N; }
};

}  // namespace ContainerBench

// Types used with the container are declared here at global scope and described below. Offer needs
// a line for each instantiation, so a sixth offer means another declaration and another entry.
CREAMLINE_DECLARE_TYPE(ContainerBench::IWallet);
CREAMLINE_DECLARE_TYPE(ContainerBench::IClock);
CREAMLINE_DECLARE_TYPE(ContainerBench::IShop);
CREAMLINE_DECLARE_TYPE(ContainerBench::IOffer);
CREAMLINE_DECLARE_TYPE(ContainerBench::Wallet);
CREAMLINE_DECLARE_TYPE(ContainerBench::Clock);
CREAMLINE_DECLARE_TYPE(ContainerBench::Shop);
CREAMLINE_DECLARE_TYPE(ContainerBench::Offer<1>);
CREAMLINE_DECLARE_TYPE(ContainerBench::Offer<2>);
CREAMLINE_DECLARE_TYPE(ContainerBench::Offer<3>);
CREAMLINE_DECLARE_TYPE(ContainerBench::Offer<4>);
CREAMLINE_DECLARE_TYPE(ContainerBench::Offer<5>);

// An interface's entry just marks it as one. The entries of the concrete types name the interface
// they implement and the constructor to call.
CREAMLINE_TYPE(ContainerBench::IWallet, "ContainerBench.IWallet") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerBench::IClock, "ContainerBench.IClock") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerBench::IShop, "ContainerBench.IShop") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerBench::IOffer, "ContainerBench.IOffer") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerBench::Wallet, "ContainerBench.Wallet") {
    b.Implements<ContainerBench::IWallet>().Constructor<>();
}
CREAMLINE_TYPE(ContainerBench::Clock, "ContainerBench.Clock") {
    b.Implements<ContainerBench::IClock>().Constructor<>();
}
// The two constructor arguments are Shop's dependencies, asked for as interfaces, so the lifetime
// registered for IWallet and IClock decides whether a new Shop gets new ones.
CREAMLINE_TYPE(ContainerBench::Shop, "ContainerBench.Shop") {
    b.Implements<ContainerBench::IShop>()
        .Constructor<std::shared_ptr<ContainerBench::IWallet>, std::shared_ptr<ContainerBench::IClock>>();
}
CREAMLINE_TYPE(ContainerBench::Offer<1>, "ContainerBench.Offer1") {
    b.Implements<ContainerBench::IOffer>().Constructor<>();
}
CREAMLINE_TYPE(ContainerBench::Offer<2>, "ContainerBench.Offer2") {
    b.Implements<ContainerBench::IOffer>().Constructor<>();
}
CREAMLINE_TYPE(ContainerBench::Offer<3>, "ContainerBench.Offer3") {
    b.Implements<ContainerBench::IOffer>().Constructor<>();
}
CREAMLINE_TYPE(ContainerBench::Offer<4>, "ContainerBench.Offer4") {
    b.Implements<ContainerBench::IOffer>().Constructor<>();
}
CREAMLINE_TYPE(ContainerBench::Offer<5>, "ContainerBench.Offer5") {
    b.Implements<ContainerBench::IOffer>().Constructor<>();
}

namespace {

using namespace ContainerBench;
using namespace Modules::Atrium::Ioc;
using Offers = System::Collections::Generic::IEnumerable<std::shared_ptr<IOffer>>;

// Baseline for the singleton and scoped cases: one make_shared call, returned as the interface.
std::shared_ptr<IWallet> DirectWallet() {
    return std::make_shared<Wallet>();
}

// Builds three objects a call, the same ones the container makes when wallet, clock and shop are
// all transient.
std::shared_ptr<IShop> DirectShop() {
    return std::make_shared<Shop>(std::make_shared<Wallet>(), std::make_shared<Clock>());
}

// Copies two existing pointers and builds just the Shop, so a call costs one object and two
// reference count increments.
std::shared_ptr<IShop> DirectShopOfSingletons(const std::shared_ptr<IWallet>& wallet,
                                              const std::shared_ptr<IClock>& clock) {
    return std::make_shared<Shop>(wallet, clock);
}

// Five objects and the vector that holds them. The initializer list's elements are const, so the
// vector copies the pointers rather than moving them.
Offers DirectOffers() {
    return Offers(std::vector<std::shared_ptr<IOffer>>{
        std::make_shared<Offer<1>>(), std::make_shared<Offer<2>>(), std::make_shared<Offer<3>>(),
        std::make_shared<Offer<4>>(), std::make_shared<Offer<5>>()});
}

// ns per call of `make`, timed outside Google Benchmark's loop for the ratio counter.
template <class F>
double NanosecondsPerCall(F make) {
    // The total is divided by this count: 10 ms for 200,000 calls gives 50 ns a call.
    constexpr int calls = 200000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(make());
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return elapsed / calls;
}

// Runs `resolve` in the benchmark loop and reports it against `direct`.
template <class R, class D>
void Compare(benchmark::State& state, R resolve, D direct) {
    // These calls come before the clock is read, so first-use work, such as creating the singleton
    // or scoped instance, stays out of the measured time.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(resolve());  // plans built, caches warm
    // The loop is timed by hand as well, because the counters need the figure while the function
    // is still running. Google Benchmark may call the function several times with growing
    // iteration counts; each call builds a new container and warms it again.
    auto start = std::chrono::steady_clock::now();
    std::int64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolve());
        ++calls;
    }
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double resolveNs = elapsed / static_cast<double>(calls);
    // Runs after the benchmark loop has ended, so the direct calls add nothing to the time Google
    // Benchmark reports.
    const double directNs = NanosecondsPerCall(direct);
    state.counters["resolve_ns"] = resolveNs;
    state.counters["direct_ns"] = directNs;
    // 150 ns to resolve against 50 ns direct gives 3; a value below 1 means resolving was quicker
    // than building.
    state.counters["ratio"] = resolveNs / directNs;
}

// After the warm-up the container hands out an existing Wallet, while the direct side makes a new
// one on each call, so this sets a lookup against one allocation.
void ResolveSingleton(benchmark::State& state) {
    ServiceContainer container;
    AddSingletonService<Wallet, IWallet>(container);
    Compare(
        state, [&] { return GetService<IWallet>(container); }, DirectWallet);
}
BENCHMARK(ResolveSingleton);

void ResolveTransientWithTwoTransientDependencies(benchmark::State& state) {
    ServiceContainer container;
    AddTransientService<Wallet, IWallet>(container);
    AddTransientService<Clock, IClock>(container);
    AddTransientService<Shop, IShop>(container);
    Compare(
        state, [&] { return GetService<IShop>(container); }, DirectShop);
}
BENCHMARK(ResolveTransientWithTwoTransientDependencies);

// The direct side's wallet and clock are made once, outside the timed lambda, to match the
// container's singletons. Both sides then build just a Shop per call.
void ResolveTransientWithTwoSingletonDependencies(benchmark::State& state) {
    ServiceContainer container;
    AddSingletonService<Wallet, IWallet>(container);
    AddSingletonService<Clock, IClock>(container);
    AddTransientService<Shop, IShop>(container);
    auto wallet = std::shared_ptr<IWallet>(std::make_shared<Wallet>());
    auto clock = std::shared_ptr<IClock>(std::make_shared<Clock>());
    Compare(
        state, [&] { return GetService<IShop>(container); },
        [&] { return DirectShopOfSingletons(wallet, clock); });
}
BENCHMARK(ResolveTransientWithTwoSingletonDependencies);

// Asking for the enumerable of IOffer gathers the five registrations made under that interface,
// where asking for IOffer itself would give a single offer.
void ResolveEnumerableOfFive(benchmark::State& state) {
    ServiceContainer container;
    AddTransientService<Offer<1>, IOffer>(container);
    AddTransientService<Offer<2>, IOffer>(container);
    AddTransientService<Offer<3>, IOffer>(container);
    AddTransientService<Offer<4>, IOffer>(container);
    AddTransientService<Offer<5>, IOffer>(container);
    Compare(
        state, [&] { return GetService<Offers>(container); }, DirectOffers);
}
BENCHMARK(ResolveEnumerableOfFive);

// Resolves from one scope throughout, so the calls share that scope's Wallet. The scope is
// declared after the container and is therefore destroyed before it.
void ResolveScopedInOneScope(benchmark::State& state) {
    ServiceContainer container;
    AddScopedService<Wallet, IWallet>(container);
    auto scope = container.CreateScope();
    Compare(
        state, [&] { return GetService<IWallet>(*scope); }, DirectWallet);
}
BENCHMARK(ResolveScopedInOneScope);

// Times DirectWallet alone, which makes a new Wallet on each iteration. This and the two
// benchmarks below give the baselines in Google Benchmark's own loop, as a check on direct_ns.
void DirectSingletonCost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DirectWallet());
}
BENCHMARK(DirectSingletonCost);

void DirectTransientCost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DirectShop());
}
BENCHMARK(DirectTransientCost);

void DirectEnumerableCost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DirectOffers());
}
BENCHMARK(DirectEnumerableCost);

}  // namespace

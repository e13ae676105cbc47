/*
 * Puts the service container under load from sixteen threads that are released together: singleton
 * creation, creation per scope, registration during lookups, and cyclic dependencies. Each test
 * passes a lambda to one helper, which runs it once per thread and returns the answers by thread
 * index. The first two tests also read the static counter in Counted, so they reset it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <thread>
#include <vector>

#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "tests/framework/container/ContainerTestTypes.h"

using namespace Modules::Atrium::Ioc;
using namespace ContainerTests;

namespace {

// Splitting by even and odd index gives eight threads a side; the registration race uses four
// writers and twelve readers.
constexpr int threadCount = 16;

// Runs `work(index)` on every thread at once and gathers the answers.
template <class F>
auto OnAllThreads(F work) {
    // Sized up front so that each thread writes only its own slot without a lock. The answer type
    // must not be bool, because std::vector<bool> packs neighbours into shared storage.
    std::vector<decltype(work(0))> results(threadCount);
    std::barrier start(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // The index is captured by value because the loop goes on changing it; the locals captured
        // by reference stay alive until the joins below.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // An exception that leaves the work here ends the process, so a lambda must catch the
            // ones it expects.
            results[static_cast<std::size_t>(i)] = work(i);
        });
    }
    for (auto& thread : threads) thread.join();
    return results;
}

}  // namespace

TEST(ServiceContainerConcurrency, SixteenThreadsResolvingOneSingletonShareOneInstance) {
    Counted::constructions = 0;
    ServiceContainer container;
    AddSingletonService<Counted, IA>(container);
    auto scopes = std::vector<std::shared_ptr<IServiceScope>>();
    for (int i = 0; i < threadCount; ++i) scopes.push_back(container.CreateScope());
    auto results = OnAllThreads([&](int i) {
        // Half ask the container, half their own scope; each asks twice.
        IServiceProvider& provider =
            i % 2 == 0 ? static_cast<IServiceProvider&>(container) : *scopes[static_cast<std::size_t>(i)];
        auto first = GetService<IA>(provider);
        // A thread that saw two different instances reports null, which the checks on the set
        // below then expose.
        return first == GetService<IA>(provider) ? first : nullptr;
    });
    EXPECT_EQ(Counted::constructions.load(), 1);
    std::set<IA*> distinct;
    for (const auto& result : results) distinct.insert(result.get());
    ASSERT_EQ(distinct.size(), 1u);
    EXPECT_NE(*distinct.begin(), nullptr);
}

TEST(ServiceContainerConcurrency, ScopedServiceIsMadeOncePerScopeUnderRacingThreads) {
    Counted::constructions = 0;
    ServiceContainer container;
    AddScopedService<Counted, IA>(container);
    auto left = container.CreateScope();
    auto right = container.CreateScope();
    auto results = OnAllThreads([&](int i) { return GetService<IA>(i % 2 == 0 ? *left : *right); });
    EXPECT_EQ(Counted::constructions.load(), 2);
    // Answers 0 and 1 stand for the left and right scope, so answer 7 is compared with answer 1.
    for (int i = 2; i < threadCount; ++i)
        EXPECT_EQ(results[static_cast<std::size_t>(i)], results[static_cast<std::size_t>(i % 2)]);
    EXPECT_NE(results[0], results[1]);
}

TEST(ServiceContainerConcurrency, RegistrationsAndLookupsMayRace) {
    ServiceContainer container;
    AddSingletonService<X1, IX>(container);
    // X1 is registered before the threads start, so a reader should find at least one IX at every
    // moment.
    std::atomic<bool> sawNone{false};
    OnAllThreads([&](int i) {
        switch (i) {
            case 0:
                AddTransientService<X2, IX>(container);
                break;
            case 1:
                AddTransientService<X3, IX>(container);
                break;
            case 2:
                AddTransientService<X4, IX>(container);
                break;
            case 3:
                AddTransientService<A, IA>(container);
                break;
            default:
                for (int n = 0; n < 200; ++n) {
                    if (GetService<IX>(container) == nullptr) sawNone = true;
                    if (auto all = GetServices<IX>(container); all == nullptr || all->Count() == 0)
                        sawNone = true;
                    // IB has no registration here; this runs the failing lookup while the registry
                    // changes.
                    GetService<IB>(container);
                }
        }
        // The helper stores an answer per thread, so the lambda has to return something.
        return 0;
    });
    EXPECT_FALSE(sawNone.load());
    EXPECT_EQ(GetServices<IX>(container)->Count(), 4u);
    // Three built-in services, X1, and the four added by threads 0 to 3.
    EXPECT_EQ(container.Count(), 8);
}

TEST(ServiceContainerConcurrency, CyclicPlansBuiltFromTwoThreadsFailInsteadOfDeadlocking) {
    // A fresh container each round repeats the race for the first resolution, which a single round
    // could miss.
    for (int round = 0; round < 20; ++round) {
        ServiceContainer container;
        AddTransientService<CycleA, ICycleA>(container);
        AddTransientService<CycleB, ICycleB>(container);
        auto failures = OnAllThreads([&](int i) {
            try {
                // The threads enter the cycle from opposite ends, the case where two of them could
                // end up waiting for each other.
                if (i % 2 == 0) {
                    GetService<ICycleA>(container);
                } else {
                    GetService<ICycleB>(container);
                }
            } catch (const System::InvalidOperationException&) {
                return 1;
            }
            return 0;
        });
        for (int failed : failures) EXPECT_EQ(failed, 1);
    }
}

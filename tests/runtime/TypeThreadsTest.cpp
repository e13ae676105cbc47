/*
 * Sixteen threads are released together to request the same type descriptors, and the addresses
 * they collect are compared after all have joined, so a descriptor built twice for one type shows
 * up as a differing pointer.
 */
#include "runtime/Type.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace System;

template <int N>
struct Probe {};

template <int... N>
std::vector<const Type*> ProbeTypes(std::integer_sequence<int, N...>) {
    return {&TypeOf<std::vector<Probe<N>>>()..., &TypeOf<std::unordered_map<int, Probe<N>>>()...};
}

TEST(TypeThreadsTest, SixteenThreadsAskAtOnce) {
    constexpr int kThreads = 16;
    std::latch start(kThreads);
    std::vector<std::vector<const Type*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // No thread passes until all sixteen have arrived, so the first requests overlap
            // instead of following the order of thread creation.
            start.arrive_and_wait();
            // Slots 0 to 7 hold the vector types and 8 to 15 the map types; the two pushes below
            // add 16 and 17.
            seen[t] = ProbeTypes(std::make_integer_sequence<int, 8>{});
            seen[t].push_back(&Type::ReadOnlyListOf(*seen[t][0]));
            seen[t].push_back(&Type::MakeArray(*seen[t][1], 2));
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(seen[0][0]->FullName(), "System.Collections.Generic.List<(anonymous namespace).Probe<0>>");
}

}  // namespace

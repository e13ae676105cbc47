#pragma once

#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>

#include "runtime/Clock.h"
#include "runtime/MainThread.h"
#include "runtime/TimeSpan.h"

namespace TaskTesting {

// Main thread recorded, an empty queue and a hand-driven time source for timers.
class MainThreadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        System::MainThread::Record();
        System::MainThread::Clear();
        System::MainThread::SetTimeSource([this] { return now; });
    }
    void TearDown() override {
        System::MainThread::Clear();
        System::MainThread::SetTimeSource(nullptr);
        System::MainThread::SetErrorHandler(nullptr);
        System::Clock::Reset();
    }
    void Advance(System::TimeSpan by) { now += by; }

    System::TimeSpan now;
};

// Spins (without draining the main-thread queue) until `done` holds; false after 10 s.
inline bool SpinUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace TaskTesting

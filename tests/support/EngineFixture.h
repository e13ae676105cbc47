#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "runtime/ManualClock.h"

namespace Testing {

// A fresh engine world for each test: no objects, scenes or routines, time at zero, this thread
// as the main thread, a manual clock installed, the seed source set to kSeed (so every generator
// and new Guid repeats from test to test), and the log captured instead of echoed.
class EngineFixture : public ::testing::Test {
public:
    static constexpr std::uint64_t kSeed = 1;

protected:
    void SetUp() override;
    void TearDown() override;

    // Steps `count` frames of `dt` seconds; the manual clock moves on with them.
    void StepFrames(int count, float dt = 1.0f / 60.0f);

    Engine::LogCapture& log() { return *log_; }
    System::ManualClock& clock() { return *clock_; }
    // The in-memory preferences store installed for this test.
    Engine::MemoryPrefsStore& prefs() { return *prefs_; }

private:
    // Test stand-ins for the engine's outside world (clock, preferences store).
    void InstallStandIns();
    void RemoveStandIns();

    std::shared_ptr<System::ManualClock> clock_;
    std::shared_ptr<Engine::MemoryPrefsStore> prefs_;
    std::unique_ptr<Engine::LogCapture> log_;
    bool echoBefore_ = true;
};

}  // namespace Testing

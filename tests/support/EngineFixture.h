#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "runtime/ManualClock.h"

namespace Testing {

// A fresh engine world for each test: no objects, scenes or routines, time at zero, this thread
// as the main thread, a manual clock installed, and the log captured instead of echoed.
class EngineFixture : public ::testing::Test {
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

#include "tests/support/EngineFixture.h"

#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "runtime/Clock.h"
#include "runtime/MainThread.h"
#include "runtime/RandomSeed.h"

namespace Testing {

void EngineFixture::SetUp() {
    echoBefore_ = Engine::Debug::EchoToStderr();
    Engine::Debug::SetEchoToStderr(false);
    log_ = std::make_unique<Engine::LogCapture>();
    System::MainThread::Record();
    System::MainThread::Clear();
    InstallStandIns();
    System::RandomSeed::Set(kSeed);
    Engine::Player::Reset();
}

void EngineFixture::TearDown() {
    Engine::Player::Reset();
    System::MainThread::Clear();
    RemoveStandIns();
    System::RandomSeed::Clear();
    log_.reset();
    Engine::Debug::SetEchoToStderr(echoBefore_);
}

void EngineFixture::InstallStandIns() {
    clock_ = std::make_shared<System::ManualClock>();
    System::Clock::Install(clock_);
    prefs_ = std::make_shared<Engine::MemoryPrefsStore>();
    Engine::Prefs::Install(prefs_);
}

void EngineFixture::RemoveStandIns() {
    Engine::Prefs::Install(nullptr);
    System::Clock::Reset();
}

void EngineFixture::StepFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the step, so code run in a frame reads that frame's time: two
        // steps of 0.5 s see 0.5 and 1.0 s after the start.
        clock_->Advance(System::TimeSpan::FromSeconds(dt));
        Engine::Player::Step(dt);
    }
}

}  // namespace Testing

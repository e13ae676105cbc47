#pragma once

// A level at its end, in an environment: the gameplay scene built by hand (tape, a recording
// nozzle with a press animation, a camera rig) over a small level whose finish variant names a
// jar and a delivery box of `boxType`; the message boxes are the recording ones, the sound
// facade records, the advertising manager is a fake, the balance is a fresh asset and the
// catalogue holds two jams to win. Every level_finish report is kept as
// "<result> stars=<n> mistakes=<n> progress=<n> reward=<n>".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "game/gameplay/GameplayController.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/RecordingSoundHelper.h"
#include "tests/support/RecordingValve.h"

namespace Code {
struct BalanceData;
class Conveyor;
class Inventory;
class SupplyAnimation;
struct LevelsConfiguration;
}  // namespace Code

namespace Testing {

// A controller whose fail box is the test's: it keeps the two answers.
class FinishingController : public Code::GameplayController {
public:
    FinishingController() = default;
    FinishingController(const FinishingController& other) = default;

    System::Action<> onAbort;

protected:
    void ShowFailBox(System::Action<>, System::Action<> aborted) override { onAbort = std::move(aborted); }
};

class FinishingFixture : public StarterFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene for the stored level index; withJar false leaves the jar out.
    void Make(bool withJar = true);
    // Starts the level and walks it by its tags to the nozzle's last rise.
    void PlayToTheJar();
    // One tag under the nozzle, read by one ray.
    void Reach(const std::string& tag);
    void Touch(bool down);
    // A release, then a press held for a frame.
    void PressOnce();
    void Run(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The recording boxes shown, by their journal lines.
    std::vector<std::string> BoxesShown() const;
    // Starts the attribution kit with consent, as the start-up would.
    void StartAttribution();

    Code::FinalAnimatedBox::BoxType boxType = Code::FinalAnimatedBox::BoxType::Common;
    // Builds the delivery box instead of a plain one of boxType, when set.
    Engine::Template::Builder boxBuilder;
    std::shared_ptr<Code::LevelsConfiguration> configuration;
    std::shared_ptr<Code::BalanceData> balance;
    std::shared_ptr<FakeAdvertisingManager> ads;
    std::shared_ptr<RecordingSoundHelper> sound;
    Code::Inventory* inventory = nullptr;
    Code::Conveyor* conveyor = nullptr;
    RecordingValve* valve = nullptr;
    Code::SupplyAnimation* press = nullptr;
    FinishingController* controller = nullptr;
    std::vector<std::string> finishes;
    // CompleteLevel raised: the level index at that moment.
    std::vector<int> completions;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

}  // namespace Testing

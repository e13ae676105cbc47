#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/ActivityReport.h"
#include "app/ConsentPlayer.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "app/PhoneWatch.h"
#include "app/ScriptReplay.h"
#include "app/SimulatedAdsPlayer.h"

namespace System {
class IClock;
class ManualClock;
}  // namespace System
namespace Modules::General::InitializationQueue {
class InitializationQueue;
}
namespace Code {
struct BalanceData;
}

namespace App {

class AdReport;
class DeveloperPanel;
class SoundReport;
class PlayReport;
class RoomReport;
class StartupReport;

// The host program: boots the engine, loads the main scene, steps the frames, shuts down. Runs on
// one thread. Headless (the default), the clock is a manual one moved by the fixed frame step and
// every random draw follows from one seed, so one seed and one script repeat a run byte for byte.
// While it lives, the host owns the process's clock and seed source; destroying it gives them back.
class Host {
public:
    static constexpr const char* kMainScene = MainScene::kName;
    // The main scene's object whose instantiator makes the statics when it starts.
    static constexpr const char* kInstantiatorObject = MainScene::kInstantiatorObject;
    static constexpr float kFrameStep = 1.0f / 60.0f;

    Host(Options options, std::ostream& out, std::ostream& err);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Boot, the frames, the summary, Shutdown; answers the exit code: 0, 1 on an error, or the
    // code of an Application::Quit request.
    int Run();

    // Reads the script, makes the data folder, sets the seed (and, headless, the clock), resets
    // the engine on this thread, loads the main scene and starts the phone. False (with a message) when the
    // script is missing or malformed or the data folder cannot be made; nothing runs then.
    bool Boot();
    // Steps options.frames frames, replaying the script's events as their frames come: fixed steps
    // of kFrameStep, or real time with --realtime. Stops early once Application::Quit is asked
    // or the start-up stopped.
    void RunFrames();
    // Application quit: every object is destroyed with its hooks, then the preferences are saved
    // and the phone's thread is joined. False (with a message) when saving failed.
    bool Shutdown();

    int framesRun() const noexcept { return framesRun_; }
    const Options& options() const noexcept { return options_; }
    std::uint64_t seed() const noexcept { return seed_; }

private:
    // Notes, once, the statics the main scene's instantiator made (Run prints them at the end).
    void NoteStatics();
    // Registers the main scene and the report of its start-up, over a fresh environment,
    // service container and start-up queue.
    void RegisterMainScene(std::shared_ptr<const Code::BalanceData> balance);
    // Prints how the start-up ended; false when it stopped.
    bool ReportStartup();
    // Registers the rooms' stand-in templates and starts the report of the rooms entered.
    void FollowRooms();
    void PrintLanguage();

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    int framesRun_ = 0;
    std::optional<std::string> staticsMade_;
    ConsentPlayer consent_;
    std::uint64_t seed_ = 0;
    std::optional<ScriptReplay> replay_;
    PhoneWatch phoneWatch_;
    SimulatedAdsPlayer simulatedAds_;
    ActivityReport activity_;
    // This run's start-up queue, over the fresh service container of its boot.
    std::unique_ptr<Modules::General::InitializationQueue::InitializationQueue> queue_;
    std::shared_ptr<StartupReport> startup_;
    std::unique_ptr<SoundReport> sound_;
    std::unique_ptr<AdReport> ads_;
    std::unique_ptr<RoomReport> rooms_;
    std::unique_ptr<PlayReport> play_;
    std::unique_ptr<DeveloperPanel> panel_;
    std::shared_ptr<System::ManualClock> clock_;
    // What the host replaced, given back when it goes.
    std::shared_ptr<System::IClock> clockBefore_;
    std::optional<std::optional<std::uint64_t>> seedBefore_;
};

}  // namespace App

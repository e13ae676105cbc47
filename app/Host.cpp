/*
 * Boots the game into a prepared process state, steps it frame by frame and turns the outcome into
 * reports and an exit code. Run calls Boot, RunFrames, the reports and Shutdown in that order.
 * Boot makes the report objects before it loads the main scene, and RunFrames passes each finished
 * frame to them. Boot also replaces the random seed and, outside real time, the clock; the
 * destructor puts both back. A failed boot, a stopped start-up or a failed save gives exit code 1.
 */
#include "app/Host.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include <fmt/format.h>

#include "app/AdReport.h"
#include "app/BillboardReport.h"
#include "app/ConsentPlayer.h"
#include "app/DeveloperPanel.h"
#include "app/DeveloperReport.h"
#include "app/InputScript.h"
#include "app/OutboxFiles.h"
#include "app/OutboxSummary.h"
#include "app/PlayReport.h"
#include "app/SoundReport.h"
#include "app/RoomReport.h"
#include "app/StartupReport.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/web/WebRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/java/Phone.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "game/shell/BalanceDataLoader.h"
#include "game/shell/ConsoleBuild.h"
#include "game/shell/Env.h"
#include "game/shell/Instantiator.h"
#include "game/shell/Localization.h"
#include "game/shell/Starter.h"
#include "game/shell/StaticBehaviour.h"
#include "runtime/Clock.h"
#include "runtime/MainThread.h"
#include "runtime/ManualClock.h"
#include "runtime/RandomSeed.h"

namespace App {

namespace {

// Longer than any request's own time-out in the stand-ins (the reachability probe's is 5 s).
constexpr double kWebWaitSeconds = 10.0;

// "61 Files, 904 CheatController": each static on the objects the instantiator made.
std::string StaticsMade(const Tarv::Instantiator& instantiator) {
    // Objects destroyed since they were made test false and are skipped; components on inactive
    // children are still listed.
    std::string made;
    for (const Engine::Ref<Engine::GameObject>& object : *instantiator.Instantiated) {
        if (!object) continue;
        for (Tarv::StaticBehaviour* found : object->GetComponentsInChildren<Tarv::StaticBehaviour>(true)) {
            if (!made.empty()) made += ", ";
            made += fmt::format("{} {}", static_cast<int>(found->StaticType()),
                                Tarv::ToString(found->StaticType()));
        }
    }
    return made.empty() ? "none" : made;
}

}  // namespace

Host::Host(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Host::~Host() {
    Engine::Phone::Stop();
    // The services go while the statics they reach still live, not among the exit handlers.
    Modules::General::Services::Reset();
    // The start-up report was built on the queue and the starter points at it, so both let go
    // before the queue is destroyed.
    startup_.reset();
    Code::Starter::UseInitializationQueue(nullptr);
    queue_.reset();
    if (clock_) System::Clock::Install(clockBefore_);
    // Two levels of optional: an empty outer one means Boot never touched the seed, so nothing is
    // restored. An empty inner one means no seed was set before Boot, so the seed is cleared.
    if (seedBefore_) {
        if (*seedBefore_)
            System::RandomSeed::Set(**seedBefore_);
        else
            System::RandomSeed::Clear();
    }
}

int Host::Run() {
    if (!Boot()) return 1;
    RunFrames();
    // Kept for the end: a stopped start-up still gets its reports and its save before it decides
    // the exit code.
    const bool started = ReportStartup();
    if (replay_) {
        out_ << fmt::format("creamline: replayed {} of {} input events from {}\n", replay_->fed(),
                            replay_->total(), options_.script);
        // Events past the last frame stay unfed: with 15 events and 12 fed, the line names 3.
        if (replay_->fed() < replay_->total())
            out_ << fmt::format(
                "creamline: {} input events come after the last frame ({}) and were not replayed\n",
                replay_->total() - replay_->fed(), framesRun_);
    }
    if (play_) play_->PrintSummary();
    if (rooms_) out_ << "creamline: room at the last frame: " << rooms_->Summary() << "\n";
    DeveloperReport::Print(out_);
    if (staticsMade_) out_ << "creamline: statics made by the main scene: " << *staticsMade_ << "\n";
    out_ << fmt::format("creamline: ran {} frames, {:.2f} s of game time\n", framesRun_,
                        Engine::Time::unscaledTime());
    // The sound and advertising reports need no null check, since a Boot that succeeded has made
    // them.
    sound_->PrintPlaybacks();
    ads_->PrintSummary();
    BillboardReport::Print(out_);
    // Noted before the shutdown, so a quit requested while objects are being destroyed does not
    // count as one from the frames.
    bool quit = Engine::Application::QuitRequested();
    if (!Shutdown()) return 1;
    // Comes after the shutdown, so that outbox lines written during it are included.
    PrintOutboxSummary(out_);
    out_ << "creamline: done\n";
    // A stopped start-up wins over the exit code the game asked for.
    if (!started) return 1;
    return quit ? Engine::Application::QuitExitCode() : 0;
}

bool Host::Boot() {
    // The script is read before the data folder, seed or clock is touched, so a faulty script ends
    // the run with nothing changed.
    std::optional<InputScript> script;
    if (!options_.script.empty()) {
        script = InputScript::Load(options_.script, Engine::Screen::Width(), Engine::Screen::Height());
        if (!script->ok()) {
            // A file that is no script at all would print a line for each of its lines.
            constexpr std::size_t kShown = 20;
            const std::vector<std::string>& errors = script->errors;
            // With 25 errors, 20 are printed and the line below reports 5 more.
            for (std::size_t i = 0; i < errors.size() && i < kShown; ++i) err_ << errors[i] << "\n";
            if (errors.size() > kShown)
                err_ << fmt::format("creamline: {} more errors in the script\n", errors.size() - kShown);
            err_ << "creamline: nothing ran\n";
            return false;
        }
    }

    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        err_ << "creamline: cannot create data folder '" << options_.dataDir << "': " << ec.message() << "\n";
        return false;
    }

    // The earlier seed is taken before the new one is set, for the destructor to restore. A drawn
    // seed is printed with the option that repeats the run.
    seedBefore_ = System::RandomSeed::Current();
    seed_ = options_.seed ? *options_.seed : System::RandomSeed::FromDevice();
    System::RandomSeed::Set(seed_);
    if (options_.seed)
        out_ << fmt::format("creamline: seed {}\n", seed_);
    else
        out_ << fmt::format("creamline: seed {} (drawn; --seed {} repeats this run)\n", seed_, seed_);

    if (options_.realtime) {
        out_ << fmt::format("creamline: {} frames in real time, at the target frame rate\n", options_.frames);
    } else {
        clock_ = std::make_shared<System::ManualClock>();
        // The current clock must be fetched before the new one goes in, or the destructor would
        // put back the manual clock itself. In real time clock_ stays null, and nothing is
        // restored.
        clockBefore_ = System::Clock::Current();
        System::Clock::Install(clock_);
        out_ << fmt::format("creamline: {} frames in fixed steps of 1/60 s, the clock starting at {} UTC\n",
                            options_.frames, clock_->UtcNow().ToString("yyyy-MM-dd HH:mm:ss"));
    }
    out_ << "creamline: data folder " << options_.dataDir << "\n";

    // The data folder holds the preferences file; an unreadable one is moved aside by the store.
    Engine::Application::SetDataFolder(options_.dataDir);
    Engine::Prefs::Install(Engine::FilePrefsStore::InFolder(options_.dataDir));

    System::MainThread::Record();
    Engine::Player::Reset();
    // The engine reads the GUID map before the first scene anyway; reading it here puts its
    // line among the boot lines.
    Modules::General::GUIDMapper::Parse();
    out_ << fmt::format("creamline: GUID map: {} entries from {}\n", Modules::General::GUIDMapper::Count(),
                        Modules::General::GUIDMapper::FilePath());

    const Code::BalanceDataLoad balance = Code::LoadBalanceData();
    if (balance.found)
        out_ << fmt::format("creamline: balance data {}: {} of {} values at defaults\n", balance.file,
                            balance.fieldsAtDefault, Code::BalanceData::kFieldCount);
    else
        out_ << fmt::format("creamline: balance data {} not read: all {} values at defaults\n", balance.file,
                            Code::BalanceData::kFieldCount);

    if (!simulatedAds_.Start(options_.simulatedAds, out_, err_)) return false;
    // Registration and the room followers come before LoadScene, so the scene's content, the
    // start-up watch and the report templates are in place when it loads.
    RegisterMainScene(balance.data);
    FollowRooms();
    Engine::SceneManager::LoadScene(kMainScene);
    Engine::Phone::Start();
    std::string deviceId;
    // The callback writes into a local variable that the boot line reads next, so the id has to be
    // handed over before this call returns.
    Modules::General::HelperClasses::DeviceInfo::RequestDeviceId(
        System::Action<std::string>([&](std::string id) { deviceId = std::move(id); }));
    const auto network = Modules::Networking::ReachabilityHandler::Instance().GetNetworkStatus();
    out_ << fmt::format("creamline: phone up: device id {}, network {}, activity {}\n", deviceId,
                        Modules::Networking::Describe(network),
                        Engine::Phone::Visible() ? "visible" : "in the background");
    phoneWatch_.Start();
    EnsureOutboxFile("haptics");
    consent_.Start();

    if (script) {
        // The count and frame range are printed first because the events are moved into the replay
        // afterwards. First and last are taken from the ends of the list, which relies on frame
        // order.
        const std::vector<ScriptEvent>& events = script->events;
        if (events.empty())
            out_ << "creamline: script " << options_.script << " holds no input events\n";
        else
            out_ << fmt::format("creamline: script {}: {} input events, frames {} to {}\n", options_.script,
                                events.size(), events.front().frame, events.back().frame);
        replay_.emplace(std::move(script->events), options_.frames, out_, err_, options_.script,
                        [this](std::string part) {
                            if (play_) play_->AddToVisit(std::move(part));
                        });
    }
    return true;
}

void Host::RunFrames() {
    for (int i = 0; i < options_.frames && !Engine::Application::QuitRequested(); ++i) {
        // Without a replay a width of 1 adds no padding, since a frame number has at least one
        // digit.
        const int width = replay_ ? replay_->frameWidth() : 1;
        if (replay_) replay_->BeforeFrame(i + 1);
        // Printed on both sides of the step: here for what the replayed input changed, below for
        // what the frame itself changed.
        phoneWatch_.Print(i + 1, width, out_);
        if (options_.realtime) {
            Engine::Player::StepRealtime();
        } else {
            // The clock moves first and by the same step as the player, so the frame already sees
            // the date that goes with its game time.
            clock_->Advance(System::TimeSpan::FromSeconds(kFrameStep));
            Engine::Player::Step(kFrameStep);
        }
        ++framesRun_;
        phoneWatch_.Print(i + 1, width, out_);
        activity_.PrintIfLeaveMoved(i + 1, width, startup_ && startup_->Finished(), out_);
        NoteStatics();
        consent_.NoteFrame(i + 1, out_);
        sound_->NoteFrame();
        ads_->NoteFrame(i + 1);
        simulatedAds_.AfterFrame(i + 1, width, out_);
        // A web request's answer reaches the game in the frame after it was sent, however fast
        // the host steps.
        Engine::WebRequest::WaitForAll(System::TimeSpan::FromSeconds(kWebWaitSeconds));
        if (rooms_) rooms_->AfterFrame();
        if (play_) play_->AfterFrame(i + 1, startup_ && startup_->HandedOverTo().has_value());
        if (panel_) panel_->AfterFrame();
        // The stops are tested after the reports have run, so the last frame is reported like the
        // others.
        if (startup_ && startup_->Finished() && startup_->StopReason()) break;
        if (play_ && play_->Ended()) break;
    }
}

void Host::RegisterMainScene(std::shared_ptr<const Code::BalanceData> balance) {
    // A run starts with no environment and an empty service container, with a queue of its own.
    Code::Env::Clear();
    Modules::General::Services::Reset();
    queue_ = std::make_unique<Modules::General::InitializationQueue::InitializationQueue>();
    Code::Starter::UseInitializationQueue(queue_.get());
    startup_ = std::make_shared<StartupReport>(out_, *queue_);
    sound_ = std::make_unique<SoundReport>(out_);
    ads_ = std::make_unique<AdReport>(out_);
    // The scene's instantiator makes the statics of the "SystemInstantiator" templates (the file
    // store makes its folder "Saves" in the data folder); its starter runs the start-up.
    MainScene::Register(std::move(balance),
                        [weak = std::weak_ptr<StartupReport>(startup_)](Code::Starter& starter) {
                            // The scene's callback holds the report weakly, so registering it does
                            // not keep the report alive, and a starter made after the report is
                            // gone is not watched.
                            if (auto report = weak.lock()) report->Watch(starter);
                        });
}

// Only a stopped start-up returns false. One that had not handed over by the last frame is told in
// a line, but does not by itself make the run fail.
bool Host::ReportStartup() {
    if (!startup_) return true;
    if (const auto& reason = startup_->StopReason()) {
        err_ << "creamline: the start-up stopped: " << *reason << "\n";
        return false;
    }
    if (const auto& room = startup_->HandedOverTo()) {
        // Covers a run whose frames ended before the per-frame call printed the dates; if they are
        // out already, this does nothing.
        activity_.PrintAfterStartup(out_);
        out_ << fmt::format("creamline: the start-up handed over to {}\n", *room);
        PrintLanguage();
    } else {
        out_ << "creamline: the start-up had not handed over by the last frame\n";
    }
    return true;
}

void Host::PrintLanguage() {
    auto* localization = Engine::Object::FindObjectOfType<Tarv::Localization>();
    if (localization == nullptr) {
        out_ << "creamline: language: no localization\n";
        return;
    }
    out_ << fmt::format("creamline: language: {} (device {}), {} keys, {} languages available\n",
                        Engine::ToString(localization->CurrentLanguage()),
                        Engine::ToString(Engine::Application::GetSystemLanguage()), localization->Items().size(),
                        localization->AvailableLanguages().size());
}

void Host::FollowRooms() {
    RoomReport::RegisterTemplates();
    PlayReport::RegisterTemplates();
    rooms_ = std::make_unique<RoomReport>(out_);
    play_ = std::make_unique<PlayReport>(out_, options_.script.empty(), options_.levels);
    panel_ = std::make_unique<DeveloperPanel>(out_, Tarv::kConsoleBuild);
}

// Takes the list once, at the first frame where the instantiator has one, and keeps it as text, so
// the final report does not depend on those objects still living.
void Host::NoteStatics() {
    if (staticsMade_) return;
    auto* instantiator = Engine::Object::FindObjectOfType<Tarv::Instantiator>();
    if (instantiator && instantiator->Instantiated) staticsMade_ = StaticsMade(*instantiator);
}

bool Host::Shutdown() {
    // The player ends first, so destroy hooks run while the environment and services are still
    // there. The preferences are saved only after all three are gone.
    Engine::Player::Shutdown();
    Code::Env::Clear();
    // The services go now, while what they unhook from still exists (not among the exit's statics).
    Modules::General::Services::Reset();
    // After the destroy hooks, so what they store is kept.
    bool saved = Engine::Prefs::Save();
    // The phone is stopped before the save's result is looked at, so a failed save does not leave
    // it running.
    Engine::Phone::Stop();
    if (!saved) {
        err_ << "creamline: saving the preferences failed\n";
        return false;
    }
    return true;
}

}  // namespace App

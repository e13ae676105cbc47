/*
 * Runs the main scene from a cleared process until the starter has given way to a requested room,
 * or until the frame limit. Run does the work for both public launches: it resets, installs the
 * folder's preferences, hands the starter a local queue, loads the scene and steps it. Two queue
 * events supply the time stamps from which the queue's duration is taken. Afterwards the player is
 * shut down, the environment cleared and the queue pointer withdrawn.
 */
#include "bench/support/StartupLaunch.h"

#include <memory>

#include "app/MainScene.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "framework/core/locator/Services.h"
#include "game/shell/BalanceDataLoader.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "game/shell/Starter.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/GDPRWindowController.h"

namespace Bench {

namespace {

using Queue = Modules::General::InitializationQueue::InitializationQueue;
using Configuration = Modules::General::InitializationQueue::InitializationQueueConfiguration;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr double kWebWaitSeconds = 10.0;

// A requested room is not enough by itself: the Starter object must also be gone from the scene.
bool HandedOver() {
    Code::Env* env = Code::Env::Instance();
    return env != nullptr && env->Rooms && !env->Rooms->RequestedRoom().empty() &&
           Engine::Object::FindObjectOfType<Code::Starter>() == nullptr;
}

// Called after every frame because the window may appear at any point of the launch; without a
// window, or without its button, it does nothing.
void AcceptConsent() {
    auto* window = Engine::Object::FindObjectOfType<Modules::Advertising::GDPRWindowController>();
    if (window != nullptr && window->_acceptButton) window->PressAccept();
}

Launch Run(const std::filesystem::path& data, int maxFrames, bool acceptConsent) {
    Launch launch;
    ResetProcess();
    Engine::Prefs::Install(Engine::FilePrefsStore::InFolder(data));
    // The queue lives on this stack frame while Starter holds its address, so the pointer has to
    // be set back to null before returning.
    Queue queue;
    Code::Starter::UseInitializationQueue(&queue);
    Clock::time_point firstService{};
    Clock::time_point lastReport{};
    queue.OnServicePreInit().Add(System::Action<Modules::Atrium::Ioc::ServiceObject>(
        [&firstService](Modules::Atrium::Ioc::ServiceObject) {
            // A default time point means "not set yet", so later services leave the first stamp
            // alone.
            if (firstService == Clock::time_point{}) firstService = Clock::now();
        }));
    queue.OnServiceReported().Add(System::Action<Modules::Atrium::Ioc::ServiceObject, Queue::Status>(
        [&lastReport](Modules::Atrium::Ioc::ServiceObject, Queue::Status) { lastReport = Clock::now(); }));
    App::MainScene::Register(Code::LoadBalanceData().data, nullptr);
    Engine::SceneManager::LoadScene(App::MainScene::kName);
    while (launch.frames < maxFrames && !HandedOver()) {
        Engine::Player::Step(kStep);
        ++launch.frames;
        // A request's answer comes in the next frame, as in the host, however fast the frames run.
        Engine::WebRequest::WaitForAll(System::TimeSpan::FromSeconds(kWebWaitSeconds));
        if (acceptConsent) AcceptConsent();
    }
    launch.handedOver = HandedOver();
    // lastReport is overwritten by each report, so it ends as the latest one. If neither event
    // fired, both stamps are still default and the duration is zero.
    launch.queue = lastReport - firstService;
    Engine::Player::Shutdown();
    Code::Env::Clear();
    Code::Starter::UseInitializationQueue(nullptr);
    return launch;
}

}  // namespace

void ResetProcess() {
    Code::Env::Clear();
    Modules::General::Services::Reset();
    Configuration::ResetCache();
    Engine::Resources::Reset();
    Engine::Player::Reset();
}

Launch RunStartup(const std::filesystem::path& data) { return Run(data, kLaunchFrames, false); }

bool FirstLaunch(const std::filesystem::path& data) {
    System::MainThread::Record();
    const bool handedOver = Run(data, kLaunchFrames, true).handedOver;
    // The store installed by Run is still in place here, and it is saved whether or not the launch
    // handed over.
    Engine::Prefs::Save();
    return handedOver;
}

}  // namespace Bench

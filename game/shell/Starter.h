#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "framework/core/container/ObjectRef.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "runtime/Event.h"

class AdvertisingNecessaryInfo;

namespace Modules::General::InitializationQueue {
class InitializationQueue;
}

namespace Code {

struct BalanceData;
struct GlobalConfig;
class IStartupServiceFactory;
class LoaderScreen;

// The main scene's start-up component. Each load of the main scene runs it once, at the end of
// its first frame: it installs the scene's balance data, applies the graphics quality level and
// makes the play-time timer when there is none. On a reload (an environment exists) it hands
// over to the scene manager. On the first load it shows the loader, builds the environment,
// saves a fresh inventory at once, hands the advertising and analytics settings to the service
// container, starts the pre-bid service and the start-up queue, and sends the technical steps 1
// to 4; when the queue completes it finishes the set-up, enters the initial room and destroys
// its own object.
//
// The queue's reports are posted to the main thread; a service's error is written to the
// engine's log (a stop as an error). Without a queue configuration the completion runs at once.
// A later first load in the same process (after a soft restart) starts no service again: it goes
// straight to the completion. Main thread only, except that the queue may report from any thread.
class Starter : public Engine::Component {
public:
    using Status = Modules::General::ServicesInitialization::InitializationStatus;
    using Queue = Modules::General::InitializationQueue::InitializationQueue;

    Starter();
    Starter(const Starter& other);
    ~Starter() override;

    // Authored.
    Engine::Ref<LoaderScreen> loaderScreen;
    // Disabled as authored; enabled once the services are handed over.
    Engine::Ref<Engine::Camera> starterCamera;
    std::shared_ptr<const BalanceData> balanceData;

    // Whether the first load found no stored inventory.
    bool isFirstStart = false;
    std::shared_ptr<GlobalConfig> _globalConfig;
    std::shared_ptr<AdvertisingNecessaryInfo> advertisingNecessaryInfo;

    // Each step of the start-up as it is taken, in words (the host prints them).
    System::Event<const std::string&>& OnStep() { return onStep_; }
    // The start-up stopped for good (no configuration, no environment, a service's error), with
    // the reason; the loader then stays.
    System::Event<const std::string&>& OnStopped() { return onStopped_; }

    // Where the start-up's advertising and analytics objects come from; null restores the
    // game's own factory. Set before the starter is made.
    static void InstallServiceFactory(std::shared_ptr<IStartupServiceFactory> factory);
    static IStartupServiceFactory& ServiceFactory();
    // The queue the first load runs; null restores InitializationQueue::Instance() (tests).
    static void UseInitializationQueue(Queue* queue);

protected:
    void OnStart() override;

private:
    Engine::Routine WaitAndInit();
    void Init();
    void Initialize();
    void StartQueue();
    void SendFirstLaunchTechData();

    // The completion, on the main thread's next pass.
    void PostCompletion();
    // Both run on the main thread, posted there by the queue's callbacks.
    void OnInitializationComplete();
    void OnInitializationError(const Modules::Atrium::Ioc::ServiceObject& service, Status status);
    void LoadGame();
    void Step(const std::string& step);
    void Stop(const std::string& reason);

    static void PersonalDataDeleted();

    System::Event<const std::string&> onStep_;
    System::Event<const std::string&> onStopped_;
    bool completed_ = false;
};

}  // namespace Code

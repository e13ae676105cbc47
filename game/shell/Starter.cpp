/*
 * Carries the main scene from its first frame to the initial room. OnStart() begins a routine that
 * calls Init(), which either hands over to an existing environment or builds one and goes on to
 * Initialize(). From there the path is asynchronous: the queue's report, or PostCompletion() when
 * no queue runs, reaches OnInitializationComplete() through a post to the main thread, and
 * LoadGame() ends by destroying the object. The service factory and the queue override are
 * process-wide statics, so they outlive any one starter and must be set before they are first
 * needed.
 */
#include "game/shell/Starter.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/contracts/AdvertisingManagerSettings.h"
#include "framework/core/contracts/AnalyticsManagerSettings.h"
#include "framework/core/contracts/IAnalytics.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayController.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/Env.h"
#include "game/shell/GameTimer.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/IStartupServiceFactory.h"
#include "game/shell/Inventory.h"
#include "game/shell/LoaderScreen.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UserActivityChecker.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/StartupServiceFactory.h"

namespace Code {

namespace {

using Modules::General::Services;
using Modules::General::HelperClasses::CustomPrefs;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
namespace Abstraction = Modules::General::Abstraction;

constexpr const char* kFirstLaunchKey = "CustomFirstLaunch";
constexpr int kQualityGraphicsMemoryMb = 1000;
constexpr int kQualitySystemMemoryMb = 3000;
const Engine::Color kPersonalDataOverlay{0.16f, 0.16f, 0.16f, 0.5f};

// Held in a function-local static, so it exists whenever it is first asked for, even during static
// initialization. Null means that ServiceFactory() makes the default on its next call.
std::shared_ptr<IStartupServiceFactory>& Factory() {
    static std::shared_ptr<IStartupServiceFactory> factory;
    return factory;
}

Starter::Queue*& QueueInUse() {
    static Starter::Queue* queue = nullptr;
    return queue;
}

// The override is looked up on each call and is not owned here: a queue given to
// UseInitializationQueue() must stay alive until it is replaced or reset to null.
Starter::Queue& TheQueue() {
    return QueueInUse() != nullptr ? *QueueInUse() : Starter::Queue::Instance();
}

std::string NameOf(const Modules::Atrium::Ioc::ServiceObject& service) {
    return service.Type != nullptr ? service.Type->FullName() : std::string("(unknown service)");
}

}  // namespace

// Making a starter already calls the factory, which creates the default one if none is installed.
// That is why a replacement has to be installed beforehand.
Starter::Starter() : advertisingNecessaryInfo(ServiceFactory().CreateAdvertisingNecessaryInfo()) {}

// The authored fields and the configuration are copied, but the copy gets its own advertising
// provider. The step and stop listeners and completed_ are left out, so the copy starts with no
// listeners and can run its own completion.
Starter::Starter(const Starter& other)
    : Component(other),
      loaderScreen(other.loaderScreen),
      starterCamera(other.starterCamera),
      balanceData(other.balanceData),
      isFirstStart(other.isFirstStart),
      _globalConfig(other._globalConfig),
      advertisingNecessaryInfo(ServiceFactory().CreateAdvertisingNecessaryInfo()) {}

Starter::~Starter() = default;

void Starter::InstallServiceFactory(std::shared_ptr<IStartupServiceFactory> factory) {
    Factory() = std::move(factory);
}

IStartupServiceFactory& Starter::ServiceFactory() {
    if (!Factory()) Factory() = std::make_shared<StartupServiceFactory>();
    return *Factory();
}

void Starter::UseInitializationQueue(Queue* queue) {
    QueueInUse() = queue;
}

void Starter::OnStart() {
    Component::OnStart();
    StartRoutine(WaitAndInit());
}

Engine::Routine Starter::WaitAndInit() {
    co_await Engine::EndOfFrame{};
    Init();
}

void Starter::Step(const std::string& step) {
    onStep_.Raise(step);
}

void Starter::Stop(const std::string& reason) {
    Engine::Debug::LogError("[Starter] " + reason + "; the start-up stops");
    onStopped_.Raise(reason);
}

void Starter::Init() {
    // Done ahead of the reload check, as are the quality level and the timer, so both a first load
    // and a reload get them.
    BalanceDataProvider::Create(balanceData);
    const int graphics = Engine::SystemInfo::GraphicsMemorySize();
    const int system = Engine::SystemInfo::SystemMemorySize();
    // Both limits are exclusive: 2048 MB of graphics and 4096 MB of system memory give level 1,
    // while exactly 1000 MB of graphics or exactly 3000 MB of system memory gives level 0.
    const int quality = graphics > kQualityGraphicsMemoryMb && system > kQualitySystemMemoryMb ? 1 : 0;
    Engine::QualitySettings::SetQualityLevel(quality);
    Step(fmt::format("quality level {} (graphics memory {} MB, system memory {} MB)", quality, graphics, system));
    if (GameTimer::Instance() == nullptr) Engine::GameObject::Create("GameTimer")->AddComponent<GameTimer>();

    if (Env* env = Env::Instance()) {
        Step("reload of the main scene: hand-over to the scene manager");
        if (loaderScreen) loaderScreen->Hide();
        // The scene manager takes over from here. Nothing below runs on a reload, so this starter
        // neither touches the services nor destroys its own object.
        env->SceneManager->OnMainSceneLoaded(*this);
        return;
    }

    Env::SendTechnical(1, "starter_awake_begin");
    // Asked before the environment is built and the inventory is saved, so the answer describes
    // the store as this launch found it.
    isFirstStart = !CustomPrefs::HasKey(Inventory::INVENTORY_PREFS_KEY);
    Env::SendTechnical(2, "loader_screen_show");
    if (loaderScreen) loaderScreen->Show();
    _globalConfig = GlobalConfig::LoadSelf();
    // Env::Create() needs the configuration, so the start-up ends here: technical steps 3 and 4
    // are not sent and the starter camera is not enabled.
    if (!_globalConfig) {
        Stop("no global configuration");
        return;
    }
    // Whatever is thrown while building is turned into a reported stop, so OnStopped listeners
    // learn the reason instead of the exception leaving the routine.
    try {
        Env::Create(_globalConfig);
    } catch (...) {
        Stop("the environment could not be built: " + System::ExceptionMessage(std::current_exception()));
        return;
    }
    Env::SendTechnical(3, "env_created");
    Step(isFirstStart ? "environment built; first start" : "environment built");
    if (isFirstStart) {
        Env::Instance()->Inventory->Save();
        Step("fresh inventory saved");
    }
    // Returns once the services are handed over and the queue is started, not when the game is
    // ready. Step 4 therefore marks the end of the hand-over; the completion is posted and comes
    // later.
    Initialize();
    Env::SendTechnical(4, "starter_initialized");
}

void Starter::Initialize() {
    // The branch below registers both settings, so finding both means that an earlier starter in
    // this process has been through it.
    if (auto handedOver = Services::AdvertisingManagerSettings(); handedOver && Services::AnalyticsManagerSettings()) {
        // A soft restart: the services run since the first start-up; go on with the same provider.
        if (auto kept = std::dynamic_pointer_cast<AdvertisingNecessaryInfo>(handedOver->AdvertisingInfo()))
            advertisingNecessaryInfo = kept;
        Step("services already started in this process");
        PostCompletion();
    } else {
        IStartupServiceFactory& factory = ServiceFactory();
        auto analyticsSettings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>();
        analyticsSettings->Services({factory.CreateAttributionAnalytics(), factory.CreatePlatformAnalytics()});
        auto advertisingSettings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
        Abstraction::IAdvertisingManagerSettings::AdServiceList adServices{factory.CreateMediationService()};
        // The simulator is optional: a factory that answers null leaves the mediation service as
        // the only entry.
        if (auto simulator = factory.CreateEditorAdvertisingService()) adServices.push_back(std::move(simulator));
        advertisingSettings->AdServices(std::move(adServices));
        // The container and this starter share one provider object. The listeners hooked at
        // completion thus belong to the provider the advertising side was given, and a soft
        // restart can fetch the same one back from these settings.
        advertisingSettings->AdvertisingInfo(advertisingNecessaryInfo);
        advertisingSettings->AbTestData({factory.CreateAbTestData()});
        // Both registrations come before the queue starts, so that they are in place for the
        // services it runs.
        Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings, Modules::Analytics::AnalyticsManagerSettings>(
            analyticsSettings);
        Services::CreateServiceSingleton<Abstraction::IAdvertisingManagerSettings,
                                         Modules::Advertising::AdvertisingManagerSettings>(advertisingSettings);
        Step("analytics and advertising settings handed to the service container");
        factory.StartPreBidService();
        Step("pre-bid service started");
        StartQueue();
    }
    // Reached on both branches, and without waiting for the queue to finish.
    if (starterCamera) starterCamera->SetEnabled(true);
    SendFirstLaunchTechData();
}

void Starter::StartQueue() {
    // The starter may be gone by the time the queue reports, so the callbacks hold this checked
    // handle instead of a bare pointer. It is tested only inside the posted part, on the main
    // thread.
    Engine::Ref<Starter> self(this);
    Queue& queue = TheQueue();
    // The queue goes on on the thread that reports; the start-up continues on the main thread.
    queue.SetOnComplete(System::Action<>([self] {
        System::MainThread::Post([self] {
            if (self) self->OnInitializationComplete();
        });
    }));
    queue.SetOnError(System::Action<Modules::Atrium::Ioc::ServiceObject, Status>(
        [self](Modules::Atrium::Ioc::ServiceObject service, Status status) {
            // The service and the status are captured by value, because the post runs after the
            // callback has returned.
            System::MainThread::Post([self, service, status] {
                if (self) self->OnInitializationError(service, status);
            });
        }));
    if (!InitializationQueueConfiguration::DoesInstanceExist()) {
        Engine::Debug::LogError("[Starter] no InitializationQueueConfiguration; no service is started");
        Step("no start-up queue configuration");
        PostCompletion();
        return;
    }
    Step("start-up queue started");
    // Comes last because the queue may report while Apply() is still running, and both callbacks
    // must be set by then.
    queue.Apply(*InitializationQueueConfiguration::Instance());
}

void Starter::SendFirstLaunchTechData() {
    // A missing key reads as true, so a device with nothing stored counts as a first launch.
    if (!CustomPrefs::GetBool(kFirstLaunchKey, true)) return;
    Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics();
    if (analytics == nullptr) {
        // Kept for the next launch, so the device's data are not lost.
        Engine::Debug::LogError("[Starter] no analytics facade; the first launch's tech_data waits for the next launch");
        return;
    }
    analytics->SendTechData();
    // Cleared only after the send call has returned; if that call throws, the flag stays and the
    // next launch tries again.
    CustomPrefs::SetBool(kFirstLaunchKey, false, true);
    Step("first launch: tech_data sent");
}

void Starter::PostCompletion() {
    Engine::Ref<Starter> self(this);
    // Posted instead of called, so that Initialize() and Init() finish first. The completion ends
    // by destroying this object, which must not happen while they are still using it.
    System::MainThread::Post([self] {
        if (self) self->OnInitializationComplete();
    });
}

void Starter::OnInitializationError(const Modules::Atrium::Ioc::ServiceObject& service, Status status) {
    const std::string line =
        fmt::format("[Starter] Error has occured while initialization: {} ({})", NameOf(service), ToString(status));
    // A warning is logged and the start-up goes on; any other status given here also raises
    // OnStopped.
    if (status == Status::Warning) {
        Engine::Debug::LogWarning(line);
        return;
    }
    Engine::Debug::LogError(line);
    Stop(fmt::format("service {} reported {}", NameOf(service), ToString(status)));
}

void Starter::OnInitializationComplete() {
    // The completion runs once per starter. A repeated report would otherwise make a second
    // inactivity timer and load the game again. The flag is set before the work, so a call made
    // during it is turned away as well.
    if (completed_) return;
    completed_ = true;
    Env* env = Env::Instance();
    // The environment is looked up anew, since it may have gone between the post and this call.
    if (env == nullptr) return;
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->InitListeners();
        const System::Action<> step(&Starter::PersonalDataDeleted);
        // Removing before adding keeps a single subscription. After a soft restart the kept
        // provider can still carry the handler from the first start-up; on a fresh provider the
        // removal finds nothing.
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Remove(step);
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Add(step);
        Step("advertising listeners hooked");
    }
    env->PostInitialize();
    Step("sound facade made");
    if (std::shared_ptr<Abstraction::IAdvertisingManager> ads = Services::AdvertisingManager()) {
        // The condition is handed to the manager itself, so a shared pointer inside it could keep
        // the manager alive for good. With the weak one, the condition answers false once the
        // manager is gone, just as it does while a full-screen ad is showing.
        std::weak_ptr<Abstraction::IAdvertisingManager> weak = ads;
        ads->CreateInactivityTimer(System::Func<bool>([weak] {
            auto manager = weak.lock();
            return manager && !manager->IsFullScreenAdShowing();
        }));
        Step("inactivity timer made");
    } else {
        Engine::Debug::LogWarning("[Starter] no advertising manager is registered; no inactivity timer");
        Step("no advertising manager: no inactivity timer");
    }
    // Must stay last, since it destroys the starter's object.
    LoadGame();
}

void Starter::LoadGame() {
    Env* env = Env::Instance();
    UserActivityChecker::Instance().Initialize();
    Step("activity checker initialized");
    env->ContinueLoading();
    Step("initial room asked: " + (env->Config ? env->Config->initialRoomName : std::string()));
    // The loader is hidden only after the initial room has been asked for, so it covers the screen
    // until then.
    if (loaderScreen) loaderScreen->Hide();
    Step("loader hidden");
    // The billboard service is one per process: a soft restart keeps the first.
    std::shared_ptr<Engine::Template> billboard = env->Config ? env->Config->_billboardServiceTemplate.Get() : nullptr;
    // An existing service wins over a configured template, so the template is used only when the
    // process has no billboard service yet.
    if (BillboardService::Instance() != nullptr) {
        Step("billboard service kept");
    } else if (billboard) {
        ServiceFactory().StartBillboardService(*billboard);
        Step("billboard service made");
    } else {
        Step("no billboard-service template configured");
    }
    // Raised before the destruction it names, while the object can still reach its listeners.
    Step("starter destroyed");
    Engine::Object::Destroy(gameObject());
}

// Static because the starter has destroyed its object by the end of LoadGame(), while this report
// can come at any later time. It works only through the current environment and skips each part
// that is not there.
void Starter::PersonalDataDeleted() {
    // The privacy side may report on its own thread; the screen and the sound change here.
    System::RunOnMainThread([] {
        Env* env = Env::Instance();
        if (env == nullptr) return;
        if (env->UI)
            env->UI->Overlay->SetImmediately(nullptr, kPersonalDataOverlay,
                                             OverlayInstance::ReachedCallback([](std::shared_ptr<OverlayInstance>) {
                                                 // Time is stopped from the callback, once the
                                                 // overlay has reached its colour, and not before the
                                                 // overlay is asked for.
                                                 Engine::Time::SetTimeScale(0.0f);
                                             }));
        // Gameplay is switched off only when a gameplay room exists; in other rooms there is none
        // to stop.
        if (env->Rooms && env->Rooms->GameplayRoom() != nullptr) GameplayController::SetIsGameplayActive(false);
        // Muted for this run; the player's stored choice stays.
        if (env->Sound) env->Sound->MuteSoundsWithoutStoring();
    });
}

}  // namespace Code

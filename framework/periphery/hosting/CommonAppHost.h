#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/periphery/hosting/AppHostPluginsHub.h"
#include "framework/periphery/hosting/IAppHost.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcher.h"
#include "runtime/Event.h"
#include "runtime/Task.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Hosting {

class CommonAppHostBehaviour;

// The application host built by CommonAppHostBuilder. Main thread; only the four events may be
// subscribed from any thread.
//
// RunAsync attaches the host as AppHost::Instance, makes the scene object "AtriumAppHost" (kept
// across scene loads) whose CommonAppHostBehaviour reports the application's pause, resume and
// quit, runs the platform start (RunAsyncImpl), then for each layer of plug-ins, highest first,
// configures each plug-in in turn and then runs each in turn, and finally launches (which ends
// with a resume). A failing platform start or plug-in step ends the run with its error after the
// host has been detached and its scene object destroyed, so another host can run.
//
// Transitions (each does nothing outside the state it names; a host starts not launched and
// paused): launch (not launched): handlers forward, then AppLaunch, then resume; resume (launched
// and paused): handlers forward, then AppResume; pause (launched, not paused): AppPause, then
// every handler backward, even when some throw; quit (launched): pause, AppQuit, every handler
// backward, then not launched and detached. A handler that throws ends a launch or resume; pause
// and quit collect every failure (a failing event's first) and throw one AggregateException of
// them, in the order they happened, once every handler was called.
//
// The container answers IAppHost with this host while the host lives; it does not keep the host
// alive.
class CommonAppHost : public IAppHost, public std::enable_shared_from_this<CommonAppHost> {
public:
    // What the builder hands to a new host.
    struct Parts {
        std::shared_ptr<Ioc::IServiceContainer> serviceContainer;
        std::shared_ptr<Ioc::EventAggregator> eventAggregator;
        std::shared_ptr<Hosting::AppLifecycleDispatcher> appLifecycleDispatcher;
        std::shared_ptr<AppHostPluginsHub> plugins;
    };

    ~CommonAppHost() override;

    System::Event<> AppLaunch;
    System::Event<> AppResume;
    System::Event<> AppPause;
    System::Event<> AppQuit;

    std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() override { return serviceContainer_; }
    std::shared_ptr<Ioc::EventAggregator> EventAggregator() override { return eventAggregator_; }
    std::shared_ptr<IAppLifecycleDispatcher> AppLifecycleDispatcher() override { return appLifecycleDispatcher_; }
    // Resolved from the container on first use (its missing-service error when none is
    // registered) and kept.
    std::shared_ptr<Storage::IStorageService> StorageService() override;
    System::Task<> RunAsync() override;

    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    void ProcessAppQuit();

    bool IsLaunched() const noexcept { return isLaunched_; }
    bool IsPaused() const noexcept { return isPaused_; }
    // The component on the kept scene object while a run made one.
    Engine::Ref<CommonAppHostBehaviour> AppHostBehaviour() const { return appHostBehaviour_; }

protected:
    explicit CommonAppHost(Parts parts);

    // Registers the host in its container as the exclusive IAppHost, implemented by `hostType`.
    // Throws what the container throws (a second host of one builder is refused there).
    void Register(const System::Type& hostType);

    // The platform start.
    virtual System::Task<> RunAsyncImpl() = 0;
    // Each raises the event of the same name.
    virtual void OnAppLaunch();
    virtual void OnAppResume();
    virtual void OnAppPause();
    virtual void OnAppQuit();

private:
    static System::Task<> Start(std::shared_ptr<CommonAppHost> host);
    void MakeBehaviour();
    // Undoes what a run did before it failed.
    void AbandonRun();

    std::shared_ptr<Ioc::IServiceContainer> serviceContainer_;
    std::shared_ptr<Ioc::EventAggregator> eventAggregator_;
    std::shared_ptr<Hosting::AppLifecycleDispatcher> appLifecycleDispatcher_;
    std::shared_ptr<AppHostPluginsHub> plugins_;
    std::shared_ptr<Storage::IStorageService> storageService_;
    Engine::Ref<CommonAppHostBehaviour> appHostBehaviour_;
    bool isLaunched_ = false;
    bool isPaused_ = true;
};

}  // namespace Modules::Atrium::Hosting

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Hosting::CommonAppHost);

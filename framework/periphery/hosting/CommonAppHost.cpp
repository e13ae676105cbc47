/*
 * Runs an application host from start to quit. RunAsync attaches the host to AppHost, makes the
 * engine object that refers back to it, and takes the plug-ins through their layers before
 * announcing launch. After that the Process methods drive the lifecycle, with isLaunched_ and
 * isPaused_ filtering out repeated or untimely calls. Launch and resume reach the handlers first
 * and the host's own event last; pause and quit go the opposite way. A failed run is undone by
 * AbandonRun, a normal one ends in ProcessAppQuit, and both detach the host.
 */
#include "framework/periphery/hosting/CommonAppHost.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/container/ServiceDescriptor.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/hosting/CommonAppHostBehaviour.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Hosting {
namespace {

// Runs `step`, adding what it throws to `errors` (an aggregate's inner errors one by one).
template <class Step>
void Collect(std::vector<std::exception_ptr>& errors, Step&& step) {
    try {
        step();
    } catch (const System::AggregateException& aggregate) {
        // Unpacking keeps the final aggregate flat instead of nesting one aggregate inside
        // another.
        for (const auto& inner : aggregate.InnerExceptions()) errors.push_back(inner);
    } catch (...) {
        errors.push_back(std::current_exception());
    }
}

}  // namespace

CommonAppHost::CommonAppHost(Parts parts)
    : serviceContainer_(std::move(parts.serviceContainer)),
      eventAggregator_(std::move(parts.eventAggregator)),
      appLifecycleDispatcher_(std::move(parts.appLifecycleDispatcher)),
      plugins_(std::move(parts.plugins)) {}

CommonAppHost::~CommonAppHost() = default;

void CommonAppHost::Register(const System::Type& hostType) {
    // A factory over a weak handle: the container answers the live host, and holding the
    // container (as the host does) never keeps the host alive in a cycle.
    std::weak_ptr<CommonAppHost> weak = weak_from_this();
    // Once the host is gone, lock() yields null, and so does the factory.
    Ioc::ServiceFactory factory([weak](Ioc::IServiceProvider&) { return weak.lock(); });
    serviceContainer_->AddService(Ioc::ServiceDescriptor<>(
        Ioc::ServiceLifetime::Transient, hostType,
        {Ioc::ServiceBinding{&System::TypeOf<IAppHost>(), Ioc::ServiceBindingOptions::Exclusive}}, std::move(factory)));
}

// Resolved on the first call and kept for later ones, so the container must hold the service by
// then.
std::shared_ptr<Storage::IStorageService> CommonAppHost::StorageService() {
    if (!storageService_) storageService_ = Ioc::GetRequiredService<Storage::IStorageService>(*serviceContainer_);
    return storageService_;
}

System::Task<> CommonAppHost::RunAsync() { return Start(shared_from_this()); }

// The coroutine takes `host` by value, so its frame keeps the host alive across every await.
System::Task<> CommonAppHost::Start(std::shared_ptr<CommonAppHost> host) {
    // Stands outside the try block: if another host is active, this throws before anything was
    // made, and there is nothing to abandon.
    AppHost::AttachAppHost(host);
    std::exception_ptr failure;
    try {
        host->MakeBehaviour();
        co_await host->RunAsyncImpl();
        // The layers as they stand when the run starts.
        std::vector<std::vector<AppHostPluginsHub::PluginPtr>> layers;
        for (const AppHostPluginsHub::ChunkPtr& chunk : *host->plugins_) layers.push_back(chunk->Plugins());
        const std::shared_ptr<IAppHost> self = host;
        // Each layer is configured completely before any of it runs, and the next layer waits for
        // both. With A and B in layer 100 and C in layer 0 the order is: configure A, configure B,
        // run A, run B, configure C, run C. A plug-in may thus rely on higher layers already
        // running.
        for (const auto& layer : layers) {
            for (const auto& plugin : layer) co_await plugin->ConfigureAsync(self);
            for (const auto& plugin : layer) co_await plugin->RunAsync(self);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Undone before rethrowing, so whoever sees the failed task finds the slot in AppHost free
        // again.
        host->AbandonRun();
        std::rethrow_exception(failure);
    }
    host->ProcessAppLaunch();
}

void CommonAppHost::MakeBehaviour() {
    Engine::GameObject* object = Engine::GameObject::Create("AtriumAppHost");
    CommonAppHostBehaviour* behaviour = object->AddComponent<CommonAppHostBehaviour>();
    appHostBehaviour_ = behaviour;
    behaviour->appHost = shared_from_this();
    // The object has to outlive scene changes, since it belongs to the whole run and not to one
    // scene.
    Engine::Object::DontDestroyOnLoad(object);
}

void CommonAppHost::AbandonRun() {
    // The engine object may already be gone, in which case only the handle and the attachment are
    // cleared.
    if (CommonAppHostBehaviour* behaviour = appHostBehaviour_.Get()) {
        behaviour->appHost = nullptr;
        Engine::Object::Destroy(behaviour->gameObject());
    }
    appHostBehaviour_ = nullptr;
    AppHost::DetachAppHost(shared_from_this());
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched_) return;
    // Set before the handlers are called, so a nested launch returns at once and ProcessAppResume
    // below passes its own check.
    isLaunched_ = true;
    appLifecycleDispatcher_->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    // Ignored before launch and when the host is not paused, so handlers do not hear two resumes
    // without a pause between them.
    if (!isLaunched_ || !isPaused_) return;
    isPaused_ = false;
    appLifecycleDispatcher_->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

void CommonAppHost::ProcessAppPause() {
    if (!isLaunched_ || isPaused_) return;
    // Set before anyone is told, so the host counts as paused even when a handler fails, and a
    // second pause does nothing.
    isPaused_ = true;
    // Every handler hears the pause (the storage service saves there), whatever fails before it.
    std::vector<std::exception_ptr> errors;
    Collect(errors, [this] { OnAppPause(); });
    appLifecycleDispatcher_->EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppPause(); },
                                                     errors);
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched_) return;
    std::vector<std::exception_ptr> errors;
    // Quitting while active delivers the pause first; if the host is already paused, this step
    // does nothing. Should it throw an aggregate of two errors and an AppQuit subscriber one plain
    // exception, `errors` holds three at that point.
    Collect(errors, [this] { ProcessAppPause(); });
    // A failing AppQuit subscriber must not keep the handlers from hearing quit.
    Collect(errors, [this] { OnAppQuit(); });
    appLifecycleDispatcher_->EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); },
                                                     errors);
    // Reset and detached before the errors are thrown, so a failing handler cannot leave this host
    // active, and later lifecycle calls are ignored.
    isLaunched_ = false;
    AppHost::DetachAppHost(shared_from_this());
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
}

// Launch and resume let a subscriber's exception go straight to the caller, while pause and quit
// run their hooks through Collect.
void CommonAppHost::OnAppLaunch() { AppLaunch.Raise(); }
void CommonAppHost::OnAppResume() { AppResume.Raise(); }
void CommonAppHost::OnAppPause() { AppPause.Raise(); }
void CommonAppHost::OnAppQuit() { AppQuit.Raise(); }

}  // namespace Modules::Atrium::Hosting

// Names the type with dots in place of the C++ scopes and lists IAppHost as its interface.
CREAMLINE_TYPE(Modules::Atrium::Hosting::CommonAppHost, "Modules.Atrium.Hosting.CommonAppHost") {
    b.Implements<Modules::Atrium::Hosting::IAppHost>();
}

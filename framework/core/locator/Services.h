#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "framework/core/container/EngineFluentDescriptor.h"
#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceFluentDescriptor.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/core/container/WeakEngineObject.h"
#include "framework/core/contracts/IAbTestService.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/contracts/IAdvertisingManagerSettings.h"
#include "framework/core/contracts/IAnalyticsManager.h"
#include "framework/core/contracts/IAnalyticsManagerSettings.h"
#include "framework/core/contracts/IAnalyticsProcessor.h"
#include "framework/core/contracts/IAtTrackingManager.h"
#include "framework/core/contracts/IEventsSamplingService.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/contracts/ISoundManager.h"
#include "framework/core/contracts/IStatisticsManager.h"
#include "framework/core/contracts/ISystemPopupService.h"

namespace Modules::General {

// The process-wide service locator over the framework's one service container (made on first
// use with the default options). Each typed accessor resolves its interface on first use and
// keeps the first result that is not empty for the rest of the process; an empty answer is
// asked again next time, and so is a service whose scene object has been destroyed. Safe from
// any thread.
class Services {
public:
    using IServiceContainer = Atrium::Ioc::IServiceContainer;

    static std::shared_ptr<IServiceContainer> Container();
    // A fresh container and empty caches (tests only: the running game never resets them).
    static void Reset();

    // T from the container, or none.
    template <class T>
    static std::shared_ptr<T> GetService() {
        return Atrium::Ioc::GetService<T>(*Root());
    }
    // T from the container; the container's missing-service error when nothing answers.
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return Atrium::Ioc::GetRequiredService<T>(*Root());
    }

    // A new registration of TService bound to TInterface, not yet applied.
    template <class TInterface, class TService>
    static Atrium::Ioc::ServiceFluentDescriptor<TService> CreateService() {
        static_assert(std::is_base_of_v<TInterface, TService>, "TService must derive from TInterface");
        Atrium::Ioc::ServiceFluentDescriptor<TService> descriptor(*Root());
        descriptor.BindTo(System::TypeOf<TInterface>(), Atrium::Ioc::ServiceBindingOptions::None);
        return descriptor;
    }
    template <class TInterface, class TService>
    static Atrium::Ioc::ServiceFluentDescriptor<TService> CreateService(std::shared_ptr<TService> instance) {
        auto descriptor = CreateService<TInterface, TService>();
        descriptor.SetImplementationInstance(std::move(instance));
        return descriptor;
    }
    // None (and nothing registered) when the instance is not a TService.
    template <class TInterface, class TService>
    static std::optional<Atrium::Ioc::ServiceFluentDescriptor<TService>> CreateServiceFrom(
        const std::shared_ptr<TInterface>& instance) {
        auto service = std::dynamic_pointer_cast<TService>(instance);
        if (!service) return std::nullopt;
        return CreateService<TInterface, TService>(std::move(service));
    }

    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        CreateService<TInterface, TService>().AsScoped();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        CreateService<TInterface, TService>().AsSingleton();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        CreateService<TInterface, TService>(std::move(instance)).AsSingleton();
    }
    // Registers nothing when the instance is not a TService.
    template <class TInterface, class TService>
    static void CreateServiceSingletonFrom(const std::shared_ptr<TInterface>& instance) {
        if (auto descriptor = CreateServiceFrom<TInterface, TService>(instance)) descriptor->AsSingleton();
    }

    // A new engine registration of T (an asset of the resource store), not yet applied.
    template <class T>
    static Atrium::Ioc::EngineFluentDescriptor<T> CreateEngineService() {
        return Atrium::Ioc::EngineFluentDescriptor<T>(*Root());
    }
    // The given instance itself as the engine service TService bound to TInterface, not yet applied.
    template <class TInterface, class TService>
    static Atrium::Ioc::EngineFluentDescriptor<TService> CreateEngineService(std::shared_ptr<TService> instance) {
        static_assert(std::is_base_of_v<TInterface, TService>, "TService must derive from TInterface");
        Atrium::Ioc::EngineFluentDescriptor<TService> descriptor(*Root());
        descriptor.BindTo(System::TypeOf<TInterface>(), Atrium::Ioc::ServiceBindingOptions::None);
        descriptor.SetInstantiateOnDemand(false);
        descriptor.SetImplementationInstance(std::move(instance));
        descriptor.SetUseInstance();
        return descriptor;
    }

    static std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager();
    static std::shared_ptr<Abstraction::ISoundManager> SoundManager();
    static std::shared_ptr<Abstraction::IAbTestService> AbTestService();
    static std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
    static std::shared_ptr<Abstraction::IStatisticsManager> StatisticsManager();
    static std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager();
    static std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager();
    static std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor();
    static std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
    static std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager();
    static std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService();
    static std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService();

private:
    static Atrium::Ioc::ServiceContainer* Root();

    // A cached service that lived in a scene object which is destroyed since counts as none.
    template <class T>
    static std::shared_ptr<T> Cached(std::shared_ptr<T>& cache) {
        {
            std::lock_guard lock(CacheMutex());
            if (cache && !Atrium::Ioc::IsDestroyedEngineObject(cache)) return cache;
        }
        // Resolved outside the lock: building a service may ask the locator again.
        std::shared_ptr<T> found = GetService<T>();
        std::lock_guard lock(CacheMutex());
        if (!cache || Atrium::Ioc::IsDestroyedEngineObject(cache)) cache = std::move(found);
        return cache;
    }
    static std::mutex& CacheMutex();
};

}  // namespace Modules::General

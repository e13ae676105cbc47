/*
 * Holds the state behind the service locator: one container, one cache slot per typed accessor,
 * and the mutex that guards the slots. An accessor hands its slot to Cached, which returns the
 * stored service or resolves it from the container through Root and stores it. Reset empties the
 * slots before it swaps the container, so later calls resolve from the new one.
 */
#include "framework/core/locator/Services.h"

#include <utility>

#include "engine/Debug.h"

namespace Modules::General {

namespace {

// Each slot is read and written under CacheMutex. Reset assigns a whole new struct, so a slot
// added here is cleared without further code.
struct Caches {
    std::shared_ptr<Abstraction::IAdvertisingManager> advertisingManager;
    std::shared_ptr<Abstraction::ISoundManager> soundManager;
    std::shared_ptr<Abstraction::IAbTestService> abTestService;
    std::shared_ptr<Abstraction::IAdvertisingManagerSettings> advertisingManagerSettings;
    std::shared_ptr<Abstraction::IStatisticsManager> statisticsManager;
    std::shared_ptr<Abstraction::IAtTrackingManager> atTrackingManager;
    std::shared_ptr<Abstraction::IAnalyticsManager> analyticsManager;
    std::shared_ptr<Abstraction::IAnalyticsProcessor> analyticsProcessor;
    std::shared_ptr<Abstraction::IAnalyticsManagerSettings> analyticsManagerSettings;
    std::shared_ptr<Abstraction::IPrivacyManager> privacyManager;
    std::shared_ptr<Abstraction::ISystemPopupService> systemPopupService;
    std::shared_ptr<Abstraction::IEventsSamplingService> eventsSamplingService;
};

// Reset assigns to this object and never replaces it, so the slot references the accessors take
// before locking stay valid.
Caches& TheCaches() {
    static Caches caches;
    return caches;
}

// Returned by reference because Reset exchanges the pointer itself.
std::shared_ptr<Atrium::Ioc::ServiceContainer>& TheContainer() {
    static auto container = std::make_shared<Atrium::Ioc::ServiceContainer>();
    return container;
}

}  // namespace

std::shared_ptr<Atrium::Ioc::IServiceContainer> Services::Container() { return TheContainer(); }

void Services::Reset() {
    {
        std::lock_guard lock(CacheMutex());
        TheCaches() = Caches{};
    }
    // The old container is disposed so the services it holds (and its own built-in entries,
    // which point back at it) are released.
    auto old = std::exchange(TheContainer(), std::make_shared<Atrium::Ioc::ServiceContainer>());
    // The new container is already in place, so code that asks the locator during disposal reaches
    // that one. An exception is logged and goes no further, and Reset still ends with a usable
    // locator.
    try {
        old->Dispose();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

// The raw pointer shares no ownership: it is good only until Reset replaces the container.
// Container() hands out a shared pointer for callers that keep it.
Atrium::Ioc::ServiceContainer* Services::Root() { return TheContainer().get(); }

// One mutex serves all the slots, and it is not recursive. Calling an accessor while holding it
// would deadlock, which is why Cached lets go of it before resolving.
std::mutex& Services::CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// This and the accessors below differ only in the slot they pass. When two threads both find a
// slot empty, both resolve; the first to store a service wins, and the second sees the filled slot
// and returns that same service.
std::shared_ptr<Abstraction::IAdvertisingManager> Services::AdvertisingManager() {
    return Cached(TheCaches().advertisingManager);
}
std::shared_ptr<Abstraction::ISoundManager> Services::SoundManager() { return Cached(TheCaches().soundManager); }
std::shared_ptr<Abstraction::IAbTestService> Services::AbTestService() { return Cached(TheCaches().abTestService); }
std::shared_ptr<Abstraction::IAdvertisingManagerSettings> Services::AdvertisingManagerSettings() {
    return Cached(TheCaches().advertisingManagerSettings);
}
std::shared_ptr<Abstraction::IStatisticsManager> Services::StatisticsManager() {
    return Cached(TheCaches().statisticsManager);
}
std::shared_ptr<Abstraction::IAtTrackingManager> Services::AtTrackingManager() {
    return Cached(TheCaches().atTrackingManager);
}
std::shared_ptr<Abstraction::IAnalyticsManager> Services::AnalyticsManager() {
    return Cached(TheCaches().analyticsManager);
}
std::shared_ptr<Abstraction::IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return Cached(TheCaches().analyticsProcessor);
}
std::shared_ptr<Abstraction::IAnalyticsManagerSettings> Services::AnalyticsManagerSettings() {
    return Cached(TheCaches().analyticsManagerSettings);
}
std::shared_ptr<Abstraction::IPrivacyManager> Services::PrivacyManager() { return Cached(TheCaches().privacyManager); }
std::shared_ptr<Abstraction::ISystemPopupService> Services::SystemPopupService() {
    return Cached(TheCaches().systemPopupService);
}
std::shared_ptr<Abstraction::IEventsSamplingService> Services::EventsSamplingService() {
    return Cached(TheCaches().eventsSamplingService);
}

}  // namespace Modules::General

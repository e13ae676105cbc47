/*
 * Answers requests for the advertising identifier from a cached value, and asks the store target
 * when the cache is empty and HasConsent allows it. The mutex guards the consent flag and the
 * cached id. It is held only to read or change them, and is released before the locator, the
 * platform or a callback is called, since it is not recursive and any of those could come back
 * into this object.
 */
#include "framework/core/device/AdvertisingIdentifierService.h"

#include <utility>

#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/contracts/IStoreFourServices.h"
#include "framework/core/locator/Services.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/core/utilities/NativeUtilities.h"
#include "runtime/Delay.h"

namespace Modules::General {

AdvertisingIdentifierService::AdvertisingIdentifierService() : AdvertisingIdentifierService(Atrium::PlatformInfo::AndroidTarget) {}

AdvertisingIdentifierService::AdvertisingIdentifierService(Atrium::AndroidTarget target) : target(target) {}

void AdvertisingIdentifierService::SetUserConsent(bool isConsentAvailable) {
    std::lock_guard lock(mutex);
    userConsent = isConsentAvailable;
}

bool AdvertisingIdentifierService::HasConsent() const {
    {
        // The inner block ends the lock before the locator is called.
        std::lock_guard lock(mutex);
        if (!userConsent) return false;
    }
    // Consent alone is not enough: with no privacy manager registered the answer is still false.
    return Services::GetService<Abstraction::IPrivacyManager>() != nullptr;
}

std::string AdvertisingIdentifierService::StoreAdvertisingId() const {
    switch (target) {
        case Atrium::AndroidTarget::StoreTwo:
            return QxAndroidJavaSingletone<HelperClasses::Utilities>::CallStatic<std::string>(GetStoreTwoAdvertisingIdMethodName);
        case Atrium::AndroidTarget::StoreFour:
            // The service is looked up on each call, so one registered later is found the next
            // time the platform is asked.
            if (auto services = Services::GetService<Abstraction::IStoreFourServices>())
                return services->GetAdvertisingIdentifier();
            return DefaultAdvertisingId;
        default:
            return DefaultAdvertisingId;
    }
}

void AdvertisingIdentifierService::GetAdvertisingIdentifier(System::Action<std::string> callback,
                                                            bool shouldResetCachedId) {
    std::string answer;
    {
        std::lock_guard lock(mutex);
        // Clearing and copying under one lock means a reset request sees an empty answer and goes
        // on to ask again.
        if (shouldResetCachedId) advertisingIdentifier.clear();
        answer = advertisingIdentifier;
    }
    if (answer.empty()) {
        if (!HasConsent()) {
            // Left out of the cache, so the first request after consent still reaches the
            // platform.
            answer = DefaultAdvertisingId;
        } else {
            // Asked without the lock, so two requests at once may both ask, and the later answer
            // stays in the cache. Whatever comes back is cached, the fallback of
            // StoreAdvertisingId included.
            answer = StoreAdvertisingId();
            std::lock_guard lock(mutex);
            advertisingIdentifier = answer;
        }
    }
    if (callback) callback.Invoke(std::move(answer));
}

System::Task<std::string> AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(int delay,
                                                                                     bool shouldResetCachedId) {
    // Shared with the callback, so both values outlive whichever of the callback and the coroutine
    // ends first.
    auto answer = std::make_shared<std::string>();
    auto came = std::make_shared<bool>(false);
    GetAdvertisingIdentifier(System::Action<std::string>([answer, came](std::string id) {
                                 *answer = std::move(id);
                                 *came = true;
                             }),
                             shouldResetCachedId);
    while (!*came) co_await System::Delay(delay);
    // GetAdvertisingIdentifier calls back before it returns, so the loop above normally ends
    // without waiting and delay goes unused.
    co_return *answer;
}

void AdvertisingIdentifierService::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                                     CompleteCallback onCompleteCallback, ErrorCallback) {
    // No callback is passed: the call matters only for filling the cache. Without consent it
    // leaves the cache empty, and start-up completes all the same.
    GetAdvertisingIdentifier({}, false);
    if (onCompleteCallback) onCompleteCallback.Invoke();
}

}  // namespace Modules::General

CREAMLINE_TYPE(Modules::General::AdvertisingIdentifierService, "Modules.General.AdvertisingIdentifierService") {
    using namespace Modules::General;
    b.Implements<Abstraction::IAdvertisingIdentifier>()
        .Implements<InitializationQueue::IInitializableService>()
        .Constructor<>()
        .Declare(InitializationQueue::InitQueueService::Bound<Abstraction::IAdvertisingIdentifier>(-20000));
}

#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "framework/core/contracts/IAdvertisingIdentifier.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/utilities/PlatformInfo.h"
#include "runtime/Type.h"

namespace Modules::General {

// The advertising identifier, first in the start-up queue; main thread.
//
// Consent is never assumed: the id is asked of the platform only once the user has consented
// (SetUserConsent, from the privacy flow) and a privacy manager is registered with the
// locator. Until then every request answers DefaultAdvertisingId and caches nothing, so a
// request after consent asks the platform.
//
// The engine stand-in cannot serve the request itself, so the id comes from the store target:
// StoreTwo asks the native library, StoreFour the registered IStoreFourServices, any other
// target answers DefaultAdvertisingId. The answer is cached, an empty one too (which counts as
// no id, so the next request asks again).
class AdvertisingIdentifierService : public Abstraction::IAdvertisingIdentifier,
                                     public InitializationQueue::IInitializableService {
public:
    static constexpr const char* DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* GetStoreTwoAdvertisingIdMethodName = "UtilitiesGetStoreTwoAdvertisingId";

    AdvertisingIdentifierService();
    // For another store target than the build's.
    explicit AdvertisingIdentifierService(Atrium::AndroidTarget target);

    void GetAdvertisingIdentifier(System::Action<std::string> callback, bool shouldResetCachedId) override;
    System::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) override;
    // Starts a request to fill the cache and completes at once; never reports an error.
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;

    void SetUserConsent(bool isConsentAvailable);

    static void Initialize() {}

private:
    bool HasConsent() const;
    std::string StoreAdvertisingId() const;

    Atrium::AndroidTarget target;
    mutable std::mutex mutex;
    bool userConsent = false;
    std::string advertisingIdentifier;
};

}  // namespace Modules::General

CREAMLINE_DECLARE_TYPE(Modules::General::AdvertisingIdentifierService);

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IEventAds.h"
#include "runtime/Event.h"

namespace Modules::Advertising {

// What the game's ad network services share until their kits arrive: no ad modules, a
// synchronous start that reports Success once, consent and pre-initialization that change nothing.
class AdvertisingServiceBase : public General::Abstraction::IAdvertisingService {
public:
    using Status = General::ServicesInitialization::InitializationStatus;

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules_; }

protected:
    AdvertisingServiceBase() = default;

private:
    System::Event<IInitializable*, Status> onServiceInitialized_;
    std::vector<std::shared_ptr<IEventAds>> modules_;
};

}  // namespace Modules::Advertising

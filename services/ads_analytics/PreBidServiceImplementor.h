#pragma once

#include <memory>

#include "framework/core/contracts/IInitializable.h"
#include "runtime/Event.h"

namespace Modules::Advertising {

class PreBidSettings;

// The adapter over the ad pre-bidding kit. The start-up makes it and calls Initialize directly,
// before the start-up queue runs; no batch starts it. Initialize starts the kit with the
// settings' application id (test mode and logging in debug builds only), names the mediation
// network the bids are for, and reports Success to its subscribers, if any. Without the settings
// asset it logs an error and starts the kit with the defaults. Main thread only.
class PreBidServiceImplementor : public General::ServicesInitialization::IInitializable {
public:
    using Status = General::ServicesInitialization::InitializationStatus;

    // The network the bids are for: the mediation kit's.
    static constexpr const char* kMediationNetwork = "QxMediation";

    PreBidServiceImplementor();
    // A null `settings` stands for a missing asset.
    explicit PreBidServiceImplementor(std::shared_ptr<const PreBidSettings> settings);

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    // The kit's consent status: explicit yes for true, explicit no for false.
    void SetUserConsent(bool consent) override;
    void Initialize() override;

    // The consent receiver the privacy manager reaches by the name "PreBidServiceImplementor".
    static void SetKitConsent(bool consent);

private:
    std::shared_ptr<const PreBidSettings> settings_;
    System::Event<IInitializable*, Status> onServiceInitialized_;
};

}  // namespace Modules::Advertising

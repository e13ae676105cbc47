#pragma once

#include "framework/core/contracts/IInitializable.h"
#include "runtime/Event.h"

namespace Modules::Advertising {

// The adapter over the ad pre-bidding kit. The start-up makes it and calls Initialize directly,
// before the start-up queue runs; no batch starts it. Initialize reports Success to its
// subscribers, if any. Its kit comes later.
class PreBidServiceImplementor : public General::ServicesInitialization::IInitializable {
public:
    using Status = General::ServicesInitialization::InitializationStatus;

    PreBidServiceImplementor() = default;

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;

private:
    System::Event<IInitializable*, Status> onServiceInitialized_;
};

}  // namespace Modules::Advertising

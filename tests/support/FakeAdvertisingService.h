/*
 * Supplies an advertising service that does no network work: Initialize adds to a counter and
 * raises the initialized event with this object as the sender, while the other calls give fixed
 * answers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IEventAds.h"
#include "runtime/Event.h"

namespace Testing {

// An ad network service for tests: a name, no ad modules, supported everywhere; Initialize
// reports Success and is counted.
class FakeAdvertisingService : public Modules::General::Abstraction::IAdvertisingService {
public:
    using Status = Modules::General::ServicesInitialization::InitializationStatus;

    // The name is what ServiceName returns, so give services different names when a test must tell
    // them apart.
    explicit FakeAdvertisingService(std::string name) : name_(std::move(name)) {}

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return name_; }
    // Returns a reference into this object, valid only while the service lives. Nothing here adds
    // to the list, so it stays empty.
    const std::vector<std::shared_ptr<Modules::Advertising::IEventAds>>& SupportedAdsModules() const override {
        return modules_;
    }

    int InitializeCount() const { return initializeCount_; }

private:
    std::string name_;
    // A plain int without a lock, so initialize and read it on one thread.
    int initializeCount_ = 0;
    System::Event<IInitializable*, Status> onServiceInitialized_;
    std::vector<std::shared_ptr<Modules::Advertising::IEventAds>> modules_;
};

}  // namespace Testing

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/contracts/IAnalyticsProcessor.h"
#include "framework/core/contracts/IEventsSamplingService.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/servicesinit/ServicesInitializer.h"

namespace Modules::Analytics {

// The start-up queue's analytics step (order 1, bound to IAnalyticsProcessor): it resolves the
// analytics settings, hands the device id to every back end in array order, then starts them as
// one batch (see ServicesInitializer: consent false for each when no privacy manager exists, and
// then also for the game's own analytics kits). A back end that reports enters the available
// ones under its concrete class. The batch's aggregate goes to the queue: Success completes,
// any other status is reported as Warning, so a broken analytics kit never holds the player on
// the loader; missing settings report Failed. Then the session tracker starts. Events and user
// properties fan out to the available back ends, less those the events-sampling service blocks.
// Main thread; back ends may report from any thread.
class AnalyticsProcessor : public General::ServicesInitialization::ServicesInitializer,
                           public General::Abstraction::IAnalyticsProcessor,
                           public General::InitializationQueue::IInitializableService {
public:
    using ServicePtr = std::shared_ptr<General::Abstraction::IAnalyticsService>;

    AnalyticsProcessor() = default;
    ~AnalyticsProcessor() override;

    System::Event<General::ServicesInitialization::InitializationStatus>& OnInitialized() override {
        return ServicesInitializer::OnInitialized;
    }
    void Initialize(std::vector<ServicePtr> analyticsServices) override;
    // Answers among the available back ends (those that reported), in the order they reported.
    ServicePtr FindService(const std::function<bool(const ServicePtr&)>& match) const override;

    void SendEvent(const std::string& eventName, const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(std::type_index serviceType, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(std::type_index serviceType, const std::string& propertyName,
                         const std::string& propertyValue) override;

    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;

protected:
    void AfterInitializationCallback(General::ServicesInitialization::InitializationStatus status) override;
    void AvailableServices_OnCollectionChanged(
        const void* sender,
        const General::ServicesInitialization::CollectionChange<General::ServicesInitialization::ServicesInitializer::ServicePtr>&
            change) override;

private:
    struct Available {
        std::type_index type;
        ServicePtr service;
    };

    bool IsBlocked(const ServicePtr& service, const std::string& eventName);
    std::vector<Available> Snapshot() const;

    // availableAnalyticsServices, in the order the back ends reported; under the base's lock.
    std::vector<Available> availableAnalyticsServices;
    std::shared_ptr<General::Abstraction::IEventsSamplingService> eventsSamplingService;
    std::vector<ServicePtr> started_;
    System::Action<General::ServicesInitialization::InitializationStatus> resultHandler_;
};

}  // namespace Modules::Analytics

CREAMLINE_DECLARE_TYPE(Modules::Analytics::AnalyticsProcessor);

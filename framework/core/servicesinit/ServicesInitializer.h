#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/contracts/IInitializable.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "framework/core/servicesinit/ObservableList.h"
#include "runtime/Event.h"

namespace Modules::General::ServicesInitialization {

// Starts a batch of sub-services and reports one aggregate status, on the main thread through
// the scheduler, once the last pending sub-service has reported. Base of the advertising
// manager and the analytics processor, which override the hooks.
//
// - Each sub-service reports once: later reports, and reports of sub-services that are not
//   pending, are ignored.
// - A sub-service whose start throws (synchronous or asynchronous) counts as Failed; the batch
//   goes on. Failures are written to the engine's error log.
// - Consent is never assumed: with no privacy manager registered every started sub-service gets
//   SetUserConsent(false) before Initialize; with one registered the privacy manager decides.
// - A sub-service that asks for it is pre-initialized on the calling thread and started on the
//   thread pool; the rest of the batch goes on when that start has finished (back on the main
//   thread when the batch began there).
// - Once a sub-service failed, every later aggregate of this initializer is Failed.
class ServicesInitializer {
public:
    using ServicePtr = std::shared_ptr<IInitializable>;

    ServicesInitializer();
    virtual ~ServicesInitializer();
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;

    System::Event<InitializationStatus> OnInitialized;

    void Initialize(const std::vector<ServicePtr>& services);

    // Sub-services that reported a status other than Failed.
    std::vector<ServicePtr> AvailableServices() const;
    // Started and not yet reported.
    std::vector<ServicePtr> InitializingServices() const;

protected:
    virtual void BeforeInitializationCallback(InitializationStatus status) { (void)status; }
    virtual void AfterInitializationCallback(InitializationStatus status) { (void)status; }
    // Runs under the bookkeeping lock, on the reporting thread.
    virtual void AvailableServices_OnCollectionChanged(const void* sender, const CollectionChange<ServicePtr>& change) {
        (void)sender;
        (void)change;
    }

    ObservableList<ServicePtr> availableServices;
    mutable std::recursive_mutex serviceInitializationLock;
    std::vector<ServicePtr> initializingServices;
    bool isAnyServiceInitializationFailed = false;

private:
    struct Batch;

    void Continue(const std::shared_ptr<Batch>& batch, std::size_t index);
    void StartSynchronously(const ServicePtr& service, bool withoutPrivacyManager);
    void OnServiceReport(IInitializable* service, InitializationStatus status);
    void FailStart(const ServicePtr& service, const char* step, std::exception_ptr error, int taskId);
    void Deliver(InitializationStatus aggregate);

    std::shared_ptr<int> life_;
};

}  // namespace Modules::General::ServicesInitialization

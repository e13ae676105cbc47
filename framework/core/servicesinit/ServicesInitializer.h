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
//   goes on. Failures are written to the engine's error log under the sub-service's qualified
//   class name.
// - Consent is never assumed: with no privacy manager registered every started sub-service gets
//   SetUserConsent(false) before Initialize; with one registered the privacy manager decides.
// - A sub-service that asks for it is pre-initialized on the calling thread and started on the
//   thread pool; the rest of the batch goes on when that start has finished (back on the main
//   thread when the batch began there).
// - Once a sub-service failed, every later aggregate of this initializer is Failed.
//
// Threads: sub-services may report on any thread. The initializer may be destroyed while a report
// or a thread-pool start is under way on another thread: destruction waits for a report that is
// inside the initializer, and whatever arrives later is ignored. Destroy it on the main thread,
// where the aggregate is delivered.
class ServicesInitializer {
    struct Link;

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

    // From here on reports are ignored; a report under way on another thread has finished when
    // this returns. The destructor calls it; a subclass whose hooks use its own members calls it
    // first in its destructor.
    void StopReports() noexcept;

private:
    // Shared with the sub-services' report handlers and the thread-pool starts, so they never
    // reach a destroyed initializer.
    std::shared_ptr<Link> link_;

protected:
    ObservableList<ServicePtr> availableServices;
    // Guards the bookkeeping; lives in the shared link.
    std::recursive_mutex& serviceInitializationLock;
    std::vector<ServicePtr> initializingServices;
    bool isAnyServiceInitializationFailed = false;

private:
    struct Batch;

    static void Continue(const std::shared_ptr<Link>& link, const std::shared_ptr<Batch>& batch, std::size_t index);
    static void StartSynchronously(const std::shared_ptr<Link>& link, const ServicePtr& service, bool withoutPrivacyManager);
    static void FailStart(const std::shared_ptr<Link>& link, const ServicePtr& service, const char* step,
                          std::exception_ptr error, int taskId);
    // Under the lock, while this initializer lives.
    void OnServiceReport(IInitializable* service, InitializationStatus status);
    void Deliver(InitializationStatus aggregate);
};

}  // namespace Modules::General::ServicesInitialization

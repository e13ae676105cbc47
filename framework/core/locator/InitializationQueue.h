#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ObjectRef.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

namespace Modules::General::InitializationQueue {

// The ordered start-up of the framework's services. Apply builds every queued service first,
// sorts them by their declared order (ascending; equal orders keep the order they were added in)
// and starts them one at a time, each after the previous one reported. A finished service whose
// class declares an abstraction is registered in the container as a singleton under it. A report
// of Warning goes on like a completion; any other error stops the queue for good. The queue takes
// no lock: it goes on on the thread that reports. Failures and stops are written to the engine's
// error log.
//
// Ownership: the queue owns the services it built; the callbacks a service is given do not own
// it (a report that comes when the queue no longer waits for it, or is gone, is logged and
// dropped). A service made from a template belongs to its scene object and is registered
// through the object's handle, so it resolves as none once the object is destroyed.
class InitializationQueue {
public:
    using Status = ServicesInitialization::InitializationStatus;
    using ServiceObject = Atrium::Ioc::ServiceObject;
    using CompleteCallback = System::Action<>;
    using ErrorCallback = System::Action<ServiceObject, Status>;

    // The one queue of the process.
    static InitializationQueue& Instance();

    // A queue over the locator's container (or the given one).
    InitializationQueue();
    explicit InitializationQueue(std::shared_ptr<Atrium::Ioc::IServiceContainer> container);
    InitializationQueue(const InitializationQueue&) = delete;
    InitializationQueue& operator=(const InitializationQueue&) = delete;

    // Queue T, built with its parameterless constructor, from a template, or as the given asset.
    // A class without an InitQueueService declaration throws ArgumentException.
    template <class T>
    InitializationQueue& AddService() {
        return AddServiceOfType(System::TypeOf<T>(), nullptr, nullptr);
    }
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<const Engine::Template> servicePrefab) {
        return AddServiceOfType(System::TypeOf<T>(), std::move(servicePrefab), nullptr);
    }
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<T> serviceAsset) {
        return AddServiceOfType(System::TypeOf<T>(), nullptr, System::Erase(serviceAsset));
    }
    InitializationQueue& AddServiceOfType(const System::Type& serviceType, std::shared_ptr<const Engine::Template> prefab,
                                          System::Type::Erased asset);

    // Queues every binding of the configuration, then Apply(). A class name that names no class, a
    // class listed twice, a class without a declaration, or a template or asset that cannot be
    // found is written to the engine's error log and its binding skipped.
    void Apply(const InitializationQueueConfiguration& configuration);
    void Apply();

    InitializationQueue& SetOnComplete(CompleteCallback callback);
    InitializationQueue& SetOnError(ErrorCallback callback);

    System::Event<ServiceObject>& OnServicePreInit() { return onServicePreInit_; }
    System::Event<>& OnServicePostInit() { return onServicePostInit_; }
    // Each started service's outcome, once: Success or Warning once it is finished (and
    // registered), the error status when it stops the queue. Raised on the reporting thread.
    System::Event<ServiceObject, Status>& OnServiceReported() { return onServiceReported_; }

    const std::shared_ptr<Atrium::Ioc::IServiceContainer>& DefaultContainer() const { return defaultContainer_; }

private:
    struct InitializableService {
        const System::Type* bindTo = nullptr;
        std::int32_t order = 0;
        System::Type::Erased serviceAsset;
        std::shared_ptr<const Engine::Template> servicePrefab;
        const System::Type* serviceType = nullptr;
        System::Type::Erased registerable;
        std::atomic<bool> reported{false};
    };
    using Entry = std::shared_ptr<InitializableService>;

    System::Type::Erased Build(const InitializableService& entry) const;
    void StartHead();
    // Takes the entry's first report; later reports, and reports once the queue no longer holds
    // the entry (none), are logged and dropped.
    bool TakeReport(const Entry& entry, const System::Type* serviceType, const char* kind);
    void Complete(const Entry& entry, Status status = Status::Success);
    void Fail(const Entry& entry, Status status);

    System::Event<> onServicePostInit_;
    System::Event<ServiceObject> onServicePreInit_;
    System::Event<ServiceObject, Status> onServiceReported_;
    std::shared_ptr<Atrium::Ioc::IServiceContainer> defaultContainer_;
    CompleteCallback onComplete_;
    ErrorCallback onError_;
    std::vector<Entry> queue_;
    std::vector<Entry> services_;
    Entry current_;  // the last started entry; owns it while its report is awaited
};

}  // namespace Modules::General::InitializationQueue

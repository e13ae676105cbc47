/*
 * Starts sub-services one after another, collects their reports and sends out one aggregate status
 * when none is pending. Initialize puts the batch on the pending list and Continue walks it,
 * starting each service in place or on the thread pool. Reports come back through the shared Link
 * to OnServiceReport, which moves the service from the pending to the available list, or drops it
 * on failure, and calls Deliver once the pending list is empty. The link's mutex guards both
 * lists, and its owner pointer tells late callers whether the initializer still exists.
 */
#include "framework/core/servicesinit/ServicesInitializer.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "runtime/ThreadPool.h"
#include "runtime/Type.h"

namespace Modules::General::ServicesInitialization {

namespace {

std::shared_ptr<Abstraction::IPrivacyManager> FindPrivacyManager() { return Services::PrivacyManager(); }

// The qualified name of the sub-service's class, from the type registry.
const std::string& ClassName(const IInitializable& service) { return System::Type::ForTypeInfo(typeid(service)).FullName(); }

}  // namespace

struct ServicesInitializer::Link {
    // Recursive because Report holds it while OnServiceReport locks it again through
    // serviceInitializationLock, and a hook called from there may ask for AvailableServices().
    std::recursive_mutex mutex;
    ServicesInitializer* owner = nullptr;  // null once reports stopped; under the mutex

    ServicesInitializer* Owner() {
        std::lock_guard lock(mutex);
        return owner;
    }
    bool Alive() { return Owner() != nullptr; }
    void Report(IInitializable* service, InitializationStatus status) {
        // Held for the whole report, not just the owner check, so that StopReports cannot return
        // while OnServiceReport is still using the initializer.
        std::lock_guard lock(mutex);
        if (owner != nullptr) owner->OnServiceReport(service, status);
    }
    // Equal for every call with the same link, so it can be removed again.
    static System::Action<IInitializable*, InitializationStatus> Handler(const std::shared_ptr<Link>& link) {
        return System::Action<IInitializable*, InitializationStatus>::Bind<&Link::Report>(link);
    }
};

// State of one Initialize call, shared by the continuations that carry the batch on after a
// thread-pool start.
struct ServicesInitializer::Batch {
    std::vector<ServicePtr> services;
    bool withoutPrivacyManager = true;
    bool startedOnMainThread = false;
};

// The lock is a reference into the link, which works because link_ is declared, and so
// constructed, before it.
ServicesInitializer::ServicesInitializer() : link_(std::make_shared<Link>()), serviceInitializationLock(link_->mutex) {
    link_->owner = this;
    availableServices.SetObserver([this](const ObservableList<ServicePtr>& sender, const CollectionChange<ServicePtr>& change) {
        AvailableServices_OnCollectionChanged(&sender, change);
    });
}

ServicesInitializer::~ServicesInitializer() { StopReports(); }

void ServicesInitializer::StopReports() noexcept {
    std::vector<ServicePtr> pending;
    {
        std::lock_guard lock(link_->mutex);  // waits for a report under way
        if (link_->owner == nullptr) return;
        link_->owner = nullptr;
        // Copied so that the services' events are touched after the mutex is released, and no
        // service is called with it held.
        pending = initializingServices;
    }
    for (const ServicePtr& service : pending) service->OnServiceInitialized().Remove(Link::Handler(link_));
}

std::vector<ServicesInitializer::ServicePtr> ServicesInitializer::AvailableServices() const {
    std::lock_guard lock(serviceInitializationLock);
    // A copy, so the caller can walk it without the lock while reports go on changing the list.
    return availableServices.Items();
}

std::vector<ServicesInitializer::ServicePtr> ServicesInitializer::InitializingServices() const {
    std::lock_guard lock(serviceInitializationLock);
    return initializingServices;
}

void ServicesInitializer::Initialize(const std::vector<ServicePtr>& services) {
    if (services.empty()) {
        // With nothing to wait for, None goes out at once on the calling thread, not through the
        // scheduler.
        BeforeInitializationCallback(InitializationStatus::None);
        OnInitialized.Raise(InitializationStatus::None);
        return;
    }
    auto batch = std::make_shared<Batch>();
    {
        std::lock_guard lock(serviceInitializationLock);
        for (const ServicePtr& service : services) {
            if (!service) continue;
            if (std::find(initializingServices.begin(), initializingServices.end(), service) != initializingServices.end()) continue;
            batch->services.push_back(service);
            // The whole batch becomes pending before the first start. With services A and B, if A
            // reports inside its own Initialize, B is still on the list, so no aggregate goes out
            // early. A service listed twice is skipped the second time by the check above.
            initializingServices.push_back(service);
        }
    }
    batch->withoutPrivacyManager = FindPrivacyManager() == nullptr;
    batch->startedOnMainThread = System::MainThread::IsCurrent();
    Continue(link_, batch, 0);
}

// Touches the initializer only through the link: it may go on on another thread, or after the
// initializer is gone (then it stops).
void ServicesInitializer::Continue(const std::shared_ptr<Link>& link, const std::shared_ptr<Batch>& batch, std::size_t index) {
    for (; index < batch->services.size(); ++index) {
        // Checked on every round, since a service started in the previous one may have led to the
        // initializer's destruction.
        if (!link->Alive()) return;
        const ServicePtr& service = batch->services[index];
        if (!service->IsAsyncInitializationEnabled()) {
            try {
                StartSynchronously(link, service, batch->withoutPrivacyManager);
            } catch (...) {
                FailStart(link, service, "Initialize", std::current_exception(), 0);
            }
            continue;
        }
        try {
            service->PreInitialize();
        } catch (...) {
            FailStart(link, service, "PreInitialize", std::current_exception(), 0);
            continue;
        }
        ServicePtr keep = service;
        const bool withoutPrivacyManager = batch->withoutPrivacyManager;
        // The lambda holds the link and the service by shared pointer, so both outlive the
        // initializer if it is destroyed before the pool gets to run this.
        System::Task<void> task = System::ThreadPool::Run([link, keep, withoutPrivacyManager] {
            if (link->Alive()) StartSynchronously(link, keep, withoutPrivacyManager);
        });
        auto resume = [link, batch, index, keep](const System::Task<void>& done) {
            if (!link->Alive()) return;
            // An exception thrown on the pool is kept in the task, so it surfaces here and not in
            // a catch block. The batch then moves on to index + 1 whether or not the start failed.
            if (done.IsFaulted()) FailStart(link, keep, "Initialize", done.Exception(), done.Id());
            Continue(link, batch, index + 1);
        };
        if (batch->startedOnMainThread && System::MainThread::IsCurrent()) {
            task.ContinueWith(resume);  // resumes on the main thread
        } else {
            task.StatePtr()->OnCompleted([task, resume] { resume(task); });
        }
        return;  // the rest of the batch goes on when the task has finished
    }
}

void ServicesInitializer::StartSynchronously(const std::shared_ptr<Link>& link, const ServicePtr& service,
                                             bool withoutPrivacyManager) {
    if (withoutPrivacyManager) service->SetUserConsent(false);  // consent is never assumed
    // Subscribed before Initialize, because a service may report from inside that call and the
    // report would otherwise be missed.
    service->OnServiceInitialized().Add(Link::Handler(link));
    service->Initialize();
}

void ServicesInitializer::FailStart(const std::shared_ptr<Link>& link, const ServicePtr& service, const char* step,
                                    std::exception_ptr error, int taskId) {
    // Takes the same path as a service's own report. If the service had already reported before it
    // threw, it is no longer pending and this status is ignored, though the error is still logged.
    link->Report(service.get(), InitializationStatus::Failed);
    const std::string message = System::ExceptionMessage(error);
    CustomDebug::Log(fmt::format("Task {} Exception Message {}with StackTrace {}", taskId == 0 ? std::string() : std::to_string(taskId), message,
                                 System::ExceptionStackTrace(error)));
    Engine::Debug::LogError(fmt::format("ServicesInitializer: {} of {} failed: {}", step, ClassName(*service), System::ExceptionToString(error)));
}

void ServicesInitializer::OnServiceReport(IInitializable* service, InitializationStatus status) {
    std::lock_guard lock(serviceInitializationLock);
    auto pending = std::find_if(initializingServices.begin(), initializingServices.end(),
                                [service](const ServicePtr& s) { return s.get() == service; });
    if (pending == initializingServices.end()) return;  // not started here, or already reported
    // A copy of the pointer keeps the service alive after its entry is erased from the pending
    // list.
    ServicePtr reported = *pending;
    reported->OnServiceInitialized().Remove(Link::Handler(link_));
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        const std::string line = fmt::format("Service {} initialized with status {}", ClassName(*reported), ToString(status));
        CustomDebug::LogError(line);
        Engine::Debug::LogError(line);
        // Changes the list, and notifies the hook, only if an earlier start had made the service
        // available.
        availableServices.Remove(reported);
    } else if (!availableServices.Contains(reported)) {
        availableServices.Add(reported);
    }
    // Searched for again because the hook run by Add or Remove may start more services, and
    // growing the vector would invalidate the earlier iterator.
    initializingServices.erase(std::find(initializingServices.begin(), initializingServices.end(), reported));
    // The pending list is shared by overlapping Initialize calls: if B is added while A is still
    // pending, one aggregate goes out after both have reported.
    if (!initializingServices.empty()) return;
    Deliver(isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success);
}

void ServicesInitializer::Deliver(InitializationStatus aggregate) {
    // Runs on the main thread; each step first checks that the initializer still lives (a
    // subscriber may destroy it).
    const std::weak_ptr<Link> weak = link_;
    System::Action<> action([weak, aggregate] {
        // Holding the link for the whole action keeps its mutex valid for the later Owner() calls
        // even if a subscriber destroys the initializer.
        const std::shared_ptr<Link> link = weak.lock();
        if (!link) return;
        if (ServicesInitializer* owner = link->Owner()) owner->BeforeInitializationCallback(aggregate);
        if (ServicesInitializer* owner = link->Owner()) owner->OnInitialized.Raise(aggregate);
        if (ServicesInitializer* owner = link->Owner()) owner->AfterInitializationCallback(aggregate);
    });
    const void* target = this;
    const std::weak_ptr<const void> life = link_;
    if (Scheduler* scheduler = Scheduler::InstanceIfExist()) {
        scheduler->CallMethodWithDelay(target, life, action, 0.0f, false);
        return;
    }
    // With no scheduler yet, Instance() is first reached on the main thread, whichever thread made
    // the last report.
    System::MainThread::Post([target, life, action] {
        if (!life.expired()) Scheduler::Instance().CallMethodWithDelay(target, life, action, 0.0f, false);
    });
}

}  // namespace Modules::General::ServicesInitialization

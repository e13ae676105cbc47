#include "framework/core/servicesinit/ServicesInitializer.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "runtime/ThreadPool.h"

namespace Modules::General::ServicesInitialization {

namespace {

std::shared_ptr<Abstraction::IPrivacyManager> FindPrivacyManager() { return Services::PrivacyManager(); }

std::string ClassName(const IInitializable& service) { return typeid(service).name(); }

}  // namespace

struct ServicesInitializer::Batch {
    std::vector<ServicePtr> services;
    bool withoutPrivacyManager = true;
    bool startedOnMainThread = false;
};

ServicesInitializer::ServicesInitializer() : life_(std::make_shared<int>(0)) {
    availableServices.SetObserver([this](const ObservableList<ServicePtr>& sender, const CollectionChange<ServicePtr>& change) {
        AvailableServices_OnCollectionChanged(&sender, change);
    });
}

ServicesInitializer::~ServicesInitializer() {
    std::lock_guard lock(serviceInitializationLock);
    for (const ServicePtr& service : initializingServices) {
        service->OnServiceInitialized().Remove(
            System::Action<IInitializable*, InitializationStatus>::Bind<&ServicesInitializer::OnServiceReport>(this));
    }
}

std::vector<ServicesInitializer::ServicePtr> ServicesInitializer::AvailableServices() const {
    std::lock_guard lock(serviceInitializationLock);
    return availableServices.Items();
}

std::vector<ServicesInitializer::ServicePtr> ServicesInitializer::InitializingServices() const {
    std::lock_guard lock(serviceInitializationLock);
    return initializingServices;
}

void ServicesInitializer::Initialize(const std::vector<ServicePtr>& services) {
    if (services.empty()) {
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
            initializingServices.push_back(service);
        }
    }
    batch->withoutPrivacyManager = FindPrivacyManager() == nullptr;
    batch->startedOnMainThread = System::MainThread::IsCurrent();
    Continue(batch, 0);
}

void ServicesInitializer::Continue(const std::shared_ptr<Batch>& batch, std::size_t index) {
    for (; index < batch->services.size(); ++index) {
        const ServicePtr& service = batch->services[index];
        if (!service->IsAsyncInitializationEnabled()) {
            try {
                StartSynchronously(service, batch->withoutPrivacyManager);
            } catch (...) {
                FailStart(service, "Initialize", std::current_exception(), 0);
            }
            continue;
        }
        try {
            service->PreInitialize();
        } catch (...) {
            FailStart(service, "PreInitialize", std::current_exception(), 0);
            continue;
        }
        std::weak_ptr<int> life = life_;
        ServicePtr keep = service;
        const bool withoutPrivacyManager = batch->withoutPrivacyManager;
        System::Task<void> task = System::ThreadPool::Run([this, life, keep, withoutPrivacyManager] {
            if (!life.expired()) StartSynchronously(keep, withoutPrivacyManager);
        });
        auto resume = [this, life, batch, index, keep](const System::Task<void>& done) {
            if (life.expired()) return;
            if (done.IsFaulted()) FailStart(keep, "Initialize", done.Exception(), done.Id());
            Continue(batch, index + 1);
        };
        if (batch->startedOnMainThread && System::MainThread::IsCurrent()) {
            task.ContinueWith(resume);  // resumes on the main thread
        } else {
            task.StatePtr()->OnCompleted([task, resume] { resume(task); });
        }
        return;  // the rest of the batch goes on when the task has finished
    }
}

void ServicesInitializer::StartSynchronously(const ServicePtr& service, bool withoutPrivacyManager) {
    if (withoutPrivacyManager) service->SetUserConsent(false);  // consent is never assumed
    service->OnServiceInitialized().Add(System::Action<IInitializable*, InitializationStatus>::Bind<&ServicesInitializer::OnServiceReport>(this));
    service->Initialize();
}

void ServicesInitializer::FailStart(const ServicePtr& service, const char* step, std::exception_ptr error, int taskId) {
    OnServiceReport(service.get(), InitializationStatus::Failed);
    const std::string message = System::ExceptionMessage(error);
    CustomDebug::Log(fmt::format("Task {} Exception Message {}with StackTrace {}", taskId == 0 ? std::string() : std::to_string(taskId), message,
                                 System::ExceptionToString(error)));
    Engine::Debug::LogError(fmt::format("ServicesInitializer: {} of {} failed: {}", step, ClassName(*service), System::ExceptionToString(error)));
}

void ServicesInitializer::OnServiceReport(IInitializable* service, InitializationStatus status) {
    std::lock_guard lock(serviceInitializationLock);
    auto pending = std::find_if(initializingServices.begin(), initializingServices.end(),
                                [service](const ServicePtr& s) { return s.get() == service; });
    if (pending == initializingServices.end()) return;  // not started here, or already reported
    ServicePtr reported = *pending;
    reported->OnServiceInitialized().Remove(
        System::Action<IInitializable*, InitializationStatus>::Bind<&ServicesInitializer::OnServiceReport>(this));
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        const std::string line = fmt::format("Service {} initialized with status {}", ClassName(*reported), ToString(status));
        CustomDebug::LogError(line);
        Engine::Debug::LogError(line);
        availableServices.Remove(reported);
    } else if (!availableServices.Contains(reported)) {
        availableServices.Add(reported);
    }
    initializingServices.erase(std::find(initializingServices.begin(), initializingServices.end(), reported));
    if (!initializingServices.empty()) return;
    Deliver(isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success);
}

void ServicesInitializer::Deliver(InitializationStatus aggregate) {
    std::weak_ptr<const void> life = life_;
    System::Action<> action([this, life, aggregate] {
        if (life.expired()) return;
        BeforeInitializationCallback(aggregate);
        OnInitialized.Raise(aggregate);
        AfterInitializationCallback(aggregate);
    });
    if (Scheduler* scheduler = Scheduler::InstanceIfExist()) {
        scheduler->CallMethodWithDelay(this, life, action, 0.0f, false);
        return;
    }
    System::MainThread::Post([this, life, action] {
        if (!life.expired()) Scheduler::Instance().CallMethodWithDelay(this, life, action, 0.0f, false);
    });
}

}  // namespace Modules::General::ServicesInitialization

/*
 * Runs three small services through the start-up queue and checks that each can be resolved
 * afterwards. The component's OnCreate queues them and sets the callbacks, then applies the queue.
 * The declarations at the end of the file give each service its interface and order, which decide
 * the start sequence whatever the order of the AddService calls. Each service reports completion
 * from inside InitializeService, so the chain needs no later event to move on.
 */
#include "framework/core/locator/example/ExampleServices.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General::InitializationQueue::Example {

// The queue builds all its services before it starts the first, so the "constructed" lines of
// ServiceA and ServiceB both come before any "InitializeService" line in the log.
ServiceA::ServiceA() { CustomDebug::Log("ServiceA constructed"); }

void ServiceA::Test() {
    ++tests;
    CustomDebug::Log("ServiceA Test");
}

// Reports before returning, so the queue goes on from within this call. The error callback is left
// unnamed because nothing here can report a failure.
void ServiceA::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                 CompleteCallback onCompleteCallback, ErrorCallback) {
    CustomDebug::Log("ServiceA InitializeService");
    if (onCompleteCallback) onCompleteCallback();
}

void ServiceAMock::Test() {
    ++tests;
    CustomDebug::Log("ServiceAMock Test");
}

void ServiceAMock::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                     CompleteCallback onCompleteCallback, ErrorCallback) {
    if (onCompleteCallback) onCompleteCallback();
}

ServiceB::ServiceB() { CustomDebug::Log("ServiceB constructed"); }

void ServiceB::Test() {
    ++tests;
    CustomDebug::Log("ServiceB Test");
}

void ServiceB::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                 CompleteCallback onCompleteCallback, ErrorCallback) {
    CustomDebug::Log("ServiceB InitializeService");
    if (onCompleteCallback) onCompleteCallback();
}

// Empty when the component is not attached to a scene object.
std::string ServiceC::ObjectName() const { return gameObject() != nullptr ? gameObject()->name() : std::string(); }

void ServiceC::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                 CompleteCallback onCompleteCallback, ErrorCallback) {
    CustomDebug::Log("ServiceC InitializeService");
    if (onCompleteCallback) onCompleteCallback();
}

void InitializationQueueExample::OnCreate() {
    Engine::Component::OnCreate();
    // The callback below captures this handle instead of a bare this, and tests it before touching
    // the component.
    Engine::Ref<InitializationQueueExample> self(this);
    // The callbacks are set before Apply because these services report at once, so the whole queue
    // can finish before Apply returns.
    InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(serviceCPrefab)
        .SetOnComplete([self] {
            // Each finished service is registered under its interface by now, so the lookups use
            // the interfaces, not the classes. A lookup can still give none, hence the test before
            // each use.
            auto a = Services::GetService<IServiceA>();
            auto b = Services::GetService<IServiceB>();
            auto c = Services::GetService<IServiceC>();
            if (a) a->Test();
            if (b) b->Test();
            if (c) CustomDebug::Log(c->ObjectName());
            // True only when all three resolved; with one missing, the others are still exercised
            // but completed is set to false.
            if (self) self->completed = a && b && c;
        })
        .SetOnError([](Atrium::Ioc::ServiceObject, ServicesInitialization::InitializationStatus) {
            Engine::Debug::LogError("Initialization queue failed!");
        })
        .Apply();
}

}  // namespace Modules::General::InitializationQueue::Example

CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::IServiceA,
               "Modules.General.InitializationQueue.Example.IServiceA") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::IServiceB,
               "Modules.General.InitializationQueue.Example.IServiceB") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::IServiceC,
               "Modules.General.InitializationQueue.Example.IServiceC") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::ServiceA,
               "Modules.General.InitializationQueue.Example.ServiceA") {
    using namespace Modules::General::InitializationQueue;
    // Orders sort ascending: ServiceC at -1 starts first, ServiceB at 1 next and ServiceA at 10
    // last, although they were added as A, B, C.
    b.Implements<Example::IServiceA>().Implements<IInitializableService>().Constructor<>().Declare(
        InitQueueService::Bound<Example::IServiceA>(10));
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::ServiceAMock,
               "Modules.General.InitializationQueue.Example.ServiceAMock") {
    using namespace Modules::General::InitializationQueue;
    // Shares its interface and order with ServiceA, so it can be queued in that class's place
    // without moving the others.
    b.Implements<Example::IServiceA>().Implements<IInitializableService>().Constructor<>().Declare(
        InitQueueService::Bound<Example::IServiceA>(10));
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::ServiceB,
               "Modules.General.InitializationQueue.Example.ServiceB") {
    using namespace Modules::General::InitializationQueue;
    b.Implements<Example::IServiceB>().Implements<IInitializableService>().Constructor<>().Declare(
        InitQueueService::Bound<Example::IServiceB>(1));
}
CREAMLINE_TYPE(Modules::General::InitializationQueue::Example::ServiceC,
               "Modules.General.InitializationQueue.Example.ServiceC") {
    using namespace Modules::General::InitializationQueue;
    // Declares no constructor, unlike the services above, because the instance comes from the
    // template passed to AddService.
    b.Implements<Example::IServiceC>().Implements<IInitializableService>().Declare(
        InitQueueService::Bound<Example::IServiceC>(-1));
}

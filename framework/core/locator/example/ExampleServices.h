#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/locator/InitQueueService.h"
#include "runtime/Type.h"

// The framework's small example of the start-up queue: three services, one of them a component
// made from a template, queued and started by InitializationQueueExample. The game does not use it.
namespace Modules::General::InitializationQueue::Example {

class IServiceA {
public:
    virtual ~IServiceA() = default;
    virtual void Test() = 0;
};

class IServiceB {
public:
    virtual ~IServiceB() = default;
    virtual void Test() = 0;
};

class IServiceC {
public:
    virtual ~IServiceC() = default;
    virtual std::string ObjectName() const = 0;
};

class ServiceA : public IServiceA, public IInitializableService {
public:
    ServiceA();
    void Test() override;
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    int tests = 0;
};

// A second implementation of IServiceA with the same order; completes at once.
class ServiceAMock : public IServiceA, public IInitializableService {
public:
    void Test() override;
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    int tests = 0;
};

class ServiceB : public IServiceB, public IInitializableService {
public:
    ServiceB();
    void Test() override;
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    int tests = 0;
};

// A component, so it is made from a template.
class ServiceC : public Engine::Component, public IServiceC, public IInitializableService {
public:
    std::string ObjectName() const override;
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
};

// When created, queues ServiceA, ServiceB and ServiceC (from `serviceCPrefab`, which the
// component's template sets), then applies the queue of the process.
class InitializationQueueExample : public Engine::Component {
public:
    std::shared_ptr<const Engine::Template> serviceCPrefab;
    bool completed = false;

protected:
    void OnCreate() override;
};

}  // namespace Modules::General::InitializationQueue::Example

CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::IServiceA);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::IServiceB);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::IServiceC);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::ServiceA);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::ServiceAMock);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::ServiceB);
CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::Example::ServiceC);

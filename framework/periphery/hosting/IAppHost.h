#pragma once

#include <memory>

#include "framework/core/container/IServiceContainer.h"
#include "framework/core/events/EventAggregator.h"
#include "framework/periphery/lifecycle/IAppLifecycleDispatcher.h"
#include "framework/periphery/storage/IStorageService.h"
#include "runtime/Task.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Hosting {

// An application host: the root of an application built on the framework's storage and
// services. It owns one service container, one event aggregator, one lifecycle dispatcher and
// its plug-ins; RunAsync starts it. Main thread.
class IAppHost {
public:
    virtual ~IAppHost() = default;

    virtual std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() = 0;
    virtual std::shared_ptr<Ioc::EventAggregator> EventAggregator() = 0;
    virtual std::shared_ptr<IAppLifecycleDispatcher> AppLifecycleDispatcher() = 0;
    // The storage service registered in the container.
    virtual std::shared_ptr<Storage::IStorageService> StorageService() = 0;
    // Failures are delivered through the task, never thrown by the call.
    virtual System::Task<> RunAsync() = 0;
};

}  // namespace Modules::Atrium::Hosting

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Hosting::IAppHost);

#pragma once

#include <atomic>
#include <memory>

#include "framework/core/locator/InitQueueService.h"
#include "tests/support/FakeInitializableService.h"

// Start-up steps with the declared orders of the system's services. Each step is a fake that
// answers as its test scripts it; `built` counts constructions.
#define CREAMLINE_QUEUE_STEP(Name, Order)                                                                      \
    namespace QueueTests {                                                                                   \
    class I##Name {                                                                                          \
    public:                                                                                                  \
        virtual ~I##Name() = default;                                                                        \
    };                                                                                                       \
    class Name : public Testing::FakeInitializableService, public I##Name {                                  \
    public:                                                                                                  \
        Name() : FakeInitializableService(#Name) { ++built; }                                                \
        static inline std::atomic<int> built{0};                                                             \
    };                                                                                                       \
    }                                                                                                        \
    CREAMLINE_TYPE(QueueTests::I##Name, "QueueTests.I" #Name) { b.Interface(); }                              \
    CREAMLINE_TYPE(QueueTests::Name, "QueueTests." #Name) {                                                  \
        b.Implements<QueueTests::I##Name>()                                                                  \
            .Implements<Modules::General::InitializationQueue::IInitializableService>()                      \
            .Constructor<>()                                                                                 \
            .Declare(Modules::General::InitializationQueue::InitQueueService::Bound<QueueTests::I##Name>(Order)); \
    }

CREAMLINE_QUEUE_STEP(AdvertisingIdentifierService, -20000)
CREAMLINE_QUEUE_STEP(DataStateService, -667)
CREAMLINE_QUEUE_STEP(SystemPopupService, -300)
CREAMLINE_QUEUE_STEP(PrivacyManager, -100)
CREAMLINE_QUEUE_STEP(AnalyticsProcessor, 1)
CREAMLINE_QUEUE_STEP(AdvertisingManager, 4)

#undef CREAMLINE_QUEUE_STEP

namespace QueueTests {

// Not initializable: finished as soon as it is built.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
};
class AnalyticsManager : public IAnalyticsManager {};
class IScheduler {
public:
    virtual ~IScheduler() = default;
};
class Scheduler : public IScheduler {};
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;
};
class StatisticsManager : public IStatisticsManager {};

// Declares an order and no abstraction: started, never registered.
class MediationDebugger : public Testing::FakeInitializableService {
public:
    MediationDebugger() : FakeInitializableService("MediationDebugger") {}
};

// Takes its base's declaration.
class GameAdvertisingManager : public AdvertisingManager {};

// No declaration anywhere.
class Undeclared : public Testing::FakeInitializableService {};

}  // namespace QueueTests

CREAMLINE_TYPE(QueueTests::IAnalyticsManager, "QueueTests.IAnalyticsManager") { b.Interface(); }
CREAMLINE_TYPE(QueueTests::AnalyticsManager, "QueueTests.AnalyticsManager") {
    b.Implements<QueueTests::IAnalyticsManager>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService::Bound<QueueTests::IAnalyticsManager>(-999));
}
CREAMLINE_TYPE(QueueTests::IScheduler, "QueueTests.IScheduler") { b.Interface(); }
CREAMLINE_TYPE(QueueTests::Scheduler, "QueueTests.Scheduler") {
    b.Implements<QueueTests::IScheduler>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService::Bound<QueueTests::IScheduler>(-250));
}
CREAMLINE_TYPE(QueueTests::IStatisticsManager, "QueueTests.IStatisticsManager") { b.Interface(); }
CREAMLINE_TYPE(QueueTests::StatisticsManager, "QueueTests.StatisticsManager") {
    b.Implements<QueueTests::IStatisticsManager>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService::Bound<QueueTests::IStatisticsManager>(-10));
}
CREAMLINE_TYPE(QueueTests::MediationDebugger, "QueueTests.MediationDebugger") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(0));
}
CREAMLINE_TYPE(QueueTests::GameAdvertisingManager, "QueueTests.GameAdvertisingManager") {
    b.Base<QueueTests::AdvertisingManager>().Constructor<>();
}
CREAMLINE_TYPE(QueueTests::Undeclared, "QueueTests.Undeclared") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>();
}

/*
 * Describes the queue's test services to the type system: full name, implemented interfaces,
 * constructor and start-up declaration. These names are the strings the tests put in a
 * configuration, and the declared orders decide the sequence those tests expect. The macro covers
 * the steps of the shared list, and the services that differ from that pattern are written out
 * after it.
 */
#include "tests/framework/locator/QueueTestServices.h"

// For PrivacyManager and -100 this describes the interface "QueueTests.IPrivacyManager" and the
// class "QueueTests.PrivacyManager", with order -100 and bound to that interface.
#define CREAMLINE_QUEUE_STEP_TYPES(Name, Order)                                                                \
    CREAMLINE_TYPE(QueueTests::I##Name, "QueueTests.I" #Name) { b.Interface(); }                              \
    CREAMLINE_TYPE(QueueTests::Name, "QueueTests." #Name) {                                                  \
        b.Implements<QueueTests::I##Name>()                                                                  \
            .Implements<Modules::General::InitializationQueue::IInitializableService>()                      \
            .Constructor<>()                                                                                 \
            .Declare(Modules::General::InitializationQueue::InitQueueService::Bound<QueueTests::I##Name>(Order)); \
    }

CREAMLINE_QUEUE_STEPS(CREAMLINE_QUEUE_STEP_TYPES)

#undef CREAMLINE_QUEUE_STEP_TYPES

CREAMLINE_TYPE(QueueTests::IAnalyticsManager, "QueueTests.IAnalyticsManager") { b.Interface(); }
// Has a declaration but doesn't implement IInitializableService, so the queue has nothing to wait
// for. Its -999 places it between the steps at -20000 and -667.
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
// The declaration carries an order without a bound interface, so there is nothing to register it
// under.
CREAMLINE_TYPE(QueueTests::MediationDebugger, "QueueTests.MediationDebugger") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(0));
}
// Names its base instead of declaring anything; the queue finds the order and the binding through
// that link.
CREAMLINE_TYPE(QueueTests::GameAdvertisingManager, "QueueTests.GameAdvertisingManager") {
    b.Base<QueueTests::AdvertisingManager>().Constructor<>();
}
CREAMLINE_TYPE(QueueTests::Undeclared, "QueueTests.Undeclared") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>();
}

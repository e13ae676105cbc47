/*
 * Declares the services that the queue tests start: fakes that a test can script, plain classes
 * that need no initialization, and a few with an unusual or absent declaration. The regular steps
 * come from one list macro, expanded here into classes and in the source file into their type
 * descriptions. A step added to the list therefore gets both, and its order is written in one
 * place.
 */
#pragma once

#include <atomic>
#include <memory>

#include "framework/core/locator/InitQueueService.h"
#include "tests/support/FakeInitializableService.h"

// Start-up steps with the declared orders of the system's services, as STEP(Name, Order); the
// types are described in QueueTestServices.cpp. Each step is a fake that answers as its test
// scripts it; `built` counts constructions.
#define CREAMLINE_QUEUE_STEPS(STEP)              \
    STEP(AdvertisingIdentifierService, -20000)   \
    STEP(DataStateService, -667)                 \
    STEP(SystemPopupService, -300)               \
    STEP(PrivacyManager, -100)                   \
    STEP(AnalyticsProcessor, 1)                  \
    STEP(AdvertisingManager, 4)

// Makes an interface, a class and the type declarations for one step. The class derives from the
// fake and from its interface, so the two parts have different addresses and moving between them
// takes a real cast. The counter belongs to the class and is never reset; constructing a subclass
// raises its base's counter as well. It is atomic, so constructions on several threads are counted
// correctly.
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
    CREAMLINE_DECLARE_TYPE(QueueTests::I##Name);                                                             \
    CREAMLINE_DECLARE_TYPE(QueueTests::Name);

// Has to stand at global scope, because each step opens and closes the namespace itself and then
// declares its types outside it. It also has to precede the classes below, one of which derives
// from a generated step.
CREAMLINE_QUEUE_STEPS(CREAMLINE_QUEUE_STEP)

#undef CREAMLINE_QUEUE_STEP

namespace QueueTests {

// Not initializable: finished as soon as it is built.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
};
// Derives from no fake, so a test sees it among the started names but can't script it.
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
    // The short name is given by hand here; the generated steps get theirs from the macro
    // argument.
    MediationDebugger() : FakeInitializableService("MediationDebugger") {}
};

// Takes its base's declaration.
class GameAdvertisingManager : public AdvertisingManager {};

// No declaration anywhere.
class Undeclared : public Testing::FakeInitializableService {};

}  // namespace QueueTests

// Declarations for the classes written by hand, again outside the namespace; those of the
// generated steps were made by the macro.
CREAMLINE_DECLARE_TYPE(QueueTests::IAnalyticsManager);
CREAMLINE_DECLARE_TYPE(QueueTests::AnalyticsManager);
CREAMLINE_DECLARE_TYPE(QueueTests::IScheduler);
CREAMLINE_DECLARE_TYPE(QueueTests::Scheduler);
CREAMLINE_DECLARE_TYPE(QueueTests::IStatisticsManager);
CREAMLINE_DECLARE_TYPE(QueueTests::StatisticsManager);
CREAMLINE_DECLARE_TYPE(QueueTests::MediationDebugger);
CREAMLINE_DECLARE_TYPE(QueueTests::GameAdvertisingManager);
CREAMLINE_DECLARE_TYPE(QueueTests::Undeclared);

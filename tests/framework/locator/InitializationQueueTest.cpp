/*
 * Drives the start-up queue with scripted fake services and a fresh container, checking start
 * order, registration, error handling, threads and lifetime. The fixture listens to the queue's
 * pre-init event: there it records the service, keeps its fake and runs the script stored under
 * the service's full type name. A test therefore fills the scripts first, then applies a
 * configuration, then reads the recorded starts, errors and counters. Services that answer at once
 * let the whole queue finish inside the apply call; one told to answer later holds it until the
 * test reports for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/core/locator/InitializationQueue.h"
#include "tests/framework/locator/QueueTestServices.h"

using namespace Modules::General::InitializationQueue;
using Modules::Atrium::Ioc::ServiceObject;
using Status = Modules::General::ServicesInitialization::InitializationStatus;
using Binding = InitializationQueueConfiguration::ServiceBinding;

namespace {

// Holds the queue under test and what its callbacks record. SetUp rebuilds this state from
// nothing, so a test may also call it by hand to run several cases.
class InitializationQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        scripts.clear();
        fakes.clear();
        started.clear();
        startedOn.clear();
        errors.clear();
        posted = 0;
        completed = 0;
        // The old capture is destroyed before the new one is built. Assigning directly would build
        // the new one while the old was still active.
        log.reset();
        log = std::make_unique<Engine::LogCapture>();
        container = std::make_shared<Modules::Atrium::Ioc::ServiceContainer>();
        queue = std::make_unique<InitializationQueue>(container);
        // The callbacks must be attached before anything is applied, since a queue of services
        // that answer at once has finished by the time Apply returns.
        queue->OnServicePreInit().Add([this](ServiceObject service) {
            // This handler can run on whichever thread reports a service complete, so the
            // containers it fills are guarded. The script below also runs under this lock: it may
            // set up the fake, but raising this event again on the same thread would lock a
            // non-recursive mutex twice.
            std::lock_guard lock(mutex);
            started.push_back(service.Type->FullName());
            startedOn.push_back(std::this_thread::get_id());
            // Plain services give null here. They still appear in the start records but have no
            // entry among the fakes and can't be scripted.
            if (auto fake = FakeOf(service)) {
                fakes[service.Type->FullName()] = fake;
                if (auto script = scripts.find(service.Type->FullName()); script != scripts.end()) script->second(*fake);
            }
        });
        // Counts services that got through, one call for each: ten for the ten system services,
        // two where two services finish.
        queue->OnServicePostInit().Add([this] { ++posted; });
        queue->SetOnComplete([this] { ++completed; });
        queue->SetOnError([this](ServiceObject service, Status status) {
            errors.push_back({service.Type->FullName(), status});
        });
    }
    // The null check serves the lifetime test, which disposes and drops the container itself. The
    // error status test calls this at the end of each case, so its last container is disposed a
    // second time when the framework tears down.
    void TearDown() override {
        // The fakes keep the container they were given; disposing it lets go of them.
        if (container) container->Dispose();
        Engine::Debug::SetEchoToStderr(true);
    }

    static std::shared_ptr<Testing::FakeInitializableService> FakeOf(const ServiceObject& service) {
        // The service value is type-erased. Cast first turns it into a pointer to the
        // IInitializableService part of the object, and only then is the static cast below valid;
        // the dynamic cast finally tells whether the service is a fake.
        auto initializable = service.Type->Cast(service.Value, System::TypeOf<IInitializableService>());
        return std::dynamic_pointer_cast<Testing::FakeInitializableService>(
            std::static_pointer_cast<IInitializableService>(initializable));
    }

    // Builds a configuration that lists the services by full type name and applies it. The list
    // order is only input: the services start by their declared orders.
    void ApplyNames(const std::vector<std::string>& names) {
        InitializationQueueConfiguration configuration;
        for (const auto& name : names) configuration.serviceBindings.push_back(Binding{name, "", ""});
        queue->Apply(configuration);
    }

    // Looks up what the container answers for an interface; null means that nothing was registered
    // for it.
    template <class I>
    std::shared_ptr<I> Registered() {
        return Modules::Atrium::Ioc::GetService<I>(*container);
    }

    std::unique_ptr<Engine::LogCapture> log;
    std::shared_ptr<Modules::Atrium::Ioc::ServiceContainer> container;
    std::unique_ptr<InitializationQueue> queue;
    std::mutex mutex;
    // Keyed by full type name and run just before that service starts, so an entry must be in
    // place before the configuration is applied.
    std::map<std::string, std::function<void(Testing::FakeInitializableService&)>> scripts;
    // Filled as services start. Indexing it with a name that never started yields null. It shares
    // ownership of the fakes, which matters where a test checks that they are freed.
    std::map<std::string, std::shared_ptr<Testing::FakeInitializableService>> fakes;
    std::vector<std::string> started;
    // Runs parallel to the started names: index 1 here is the thread on which the second service
    // started.
    std::vector<std::thread::id> startedOn;
    std::vector<std::pair<std::string, Status>> errors;
    int posted = 0;
    int completed = 0;
};

// Listed out of order on purpose, so that a queue that kept the list order would fail the test
// below.
const std::vector<std::string> systemServices{
    "QueueTests.AdvertisingManager",  "QueueTests.StatisticsManager", "QueueTests.AnalyticsManager",
    "QueueTests.PrivacyManager",      "QueueTests.MediationDebugger", "QueueTests.Scheduler",
    "QueueTests.DataStateService",    "QueueTests.AnalyticsProcessor", "QueueTests.SystemPopupService",
    "QueueTests.AdvertisingIdentifierService",
};

}  // namespace

TEST_F(InitializationQueueTest, StartsTheSystemServicesInDeclaredOrderAndRegistersThem) {
    ApplyNames(systemServices);
    // Ascending declared orders: -20000, -999, -667, -300, -250, -100, -10, 0, 1, 4.
    EXPECT_EQ(started, (std::vector<std::string>{
                           "QueueTests.AdvertisingIdentifierService", "QueueTests.AnalyticsManager",
                           "QueueTests.DataStateService", "QueueTests.SystemPopupService", "QueueTests.Scheduler",
                           "QueueTests.PrivacyManager", "QueueTests.StatisticsManager", "QueueTests.MediationDebugger",
                           "QueueTests.AnalyticsProcessor", "QueueTests.AdvertisingManager"}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(posted, 10);
    EXPECT_TRUE(errors.empty());
    // Checks identity, not just presence: the container must answer with the very object that was
    // started. The fake is cast down to its class and then up to the interface, so both sides
    // point at the same part of the object.
    EXPECT_EQ(Registered<QueueTests::IAdvertisingManager>(),
              std::static_pointer_cast<QueueTests::IAdvertisingManager>(
                  std::dynamic_pointer_cast<QueueTests::AdvertisingManager>(fakes["QueueTests.AdvertisingManager"])));
    EXPECT_NE(Registered<QueueTests::IScheduler>(), nullptr) << "a plain service completes at once and is registered";
    EXPECT_NE(Registered<QueueTests::IAnalyticsManager>(), nullptr);
    EXPECT_NE(Registered<QueueTests::IStatisticsManager>(), nullptr);
    // The debugger declares no abstraction: it ran but nothing answers for its class.
    EXPECT_TRUE(fakes["QueueTests.MediationDebugger"]->WasStarted());
    EXPECT_EQ(Modules::Atrium::Ioc::GetService<QueueTests::MediationDebugger>(*container), nullptr);
    // Each service got the queue's container.
    EXPECT_EQ(fakes["QueueTests.PrivacyManager"]->ReceivedContainer(), container);
}

TEST_F(InitializationQueueTest, EveryServiceIsBuiltBeforeTheFirstStarts) {
    // The construction counter is static and grows across all tests in the process, so only the
    // difference from this starting value means anything.
    const int schedulersBefore = QueueTests::SystemPopupService::built.load();
    // Stays -1 if the script never runs, which the last check would then report.
    int builtAtFirstStart = -1;
    scripts["QueueTests.AdvertisingIdentifierService"] = [&](Testing::FakeInitializableService&) {
        builtAtFirstStart = QueueTests::SystemPopupService::built.load() - schedulersBefore;
    };
    ApplyNames({"QueueTests.SystemPopupService", "QueueTests.AdvertisingIdentifierService"});
    EXPECT_EQ(started, (std::vector<std::string>{"QueueTests.AdvertisingIdentifierService",
                                                 "QueueTests.SystemPopupService"}));
    // The identifier service starts first, at -20000 against -300. A count of 1 at that moment
    // means the popup service had already been constructed, although its own turn had not come.
    EXPECT_EQ(builtAtFirstStart, 1);
}

// With nothing to start, completion is still reported, once for each apply. The second call also
// shows that the same queue can be applied again after it has completed.
TEST_F(InitializationQueueTest, EmptyOrFullySkippedConfigurationCompletesAtOnce) {
    ApplyNames({});
    EXPECT_EQ(completed, 1);
    ApplyNames({"QueueTests.NoSuchService"});
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(started.empty());
}

// Of the four statuses, only a warning lets the queue go on. The others stop it, and even Success
// stops it when it arrives as an error.
TEST_F(InitializationQueueTest, ErrorStatusDecidesWhetherTheQueueGoesOn) {
    struct Case {
        Status status;
        bool goesOn;
    };
    for (const auto& c : {Case{Status::Warning, true}, Case{Status::Failed, false}, Case{Status::None, false},
                          Case{Status::Success, false}}) {
        // Gives each case its own queue, container, log and counters; otherwise the errors and
        // registrations of one case would show up in the next.
        SetUp();
        scripts["QueueTests.PrivacyManager"] = [&](Testing::FakeInitializableService& s) {
            // The script runs before the service starts, so this only prepares the answer that the
            // fake gives when the queue initializes it.
            s.AnswerAtOnceWithError(c.status);
        };
        // By declared order the data service (-667) comes first, then privacy (-100), then the
        // processor (1). The failing service is thus in the middle: one service is finished before
        // it and one is waiting after it.
        ApplyNames({"QueueTests.AnalyticsProcessor", "QueueTests.PrivacyManager", "QueueTests.DataStateService"});
        const std::string label = ToString(c.status);
        ASSERT_EQ(errors.size(), 1u) << label;
        EXPECT_EQ(errors[0], std::make_pair(std::string("QueueTests.PrivacyManager"), c.status)) << label;
        // After a warning the service that reported it is registered as well, not just passed
        // over.
        EXPECT_EQ(Registered<QueueTests::IPrivacyManager>() != nullptr, c.goesOn) << label;
        EXPECT_EQ(Registered<QueueTests::IAnalyticsProcessor>() != nullptr, c.goesOn) << label;
        // Registered in every case, because it finished before the error; stopping doesn't take
        // back earlier registrations.
        EXPECT_NE(Registered<QueueTests::IDataStateService>(), nullptr) << label;
        // With a warning all three start. Otherwise the processor never does, which leaves two.
        EXPECT_EQ(started.size(), c.goesOn ? 3u : 2u) << label;
        EXPECT_EQ(completed, c.goesOn ? 1 : 0) << label;
        // Start-up never stops silently.
        EXPECT_EQ(log->Count(Engine::LogType::Error), c.goesOn ? 0u : 1u) << label;
        EXPECT_EQ(log->ContainsError("QueueTests.PrivacyManager"), !c.goesOn) << label;
        TearDown();
    }
}

TEST_F(InitializationQueueTest, ServiceReportingFromAnotherThreadContinuesThere) {
    scripts["QueueTests.PrivacyManager"] = [](Testing::FakeInitializableService& s) { s.AnswerLater(); };
    ApplyNames({"QueueTests.PrivacyManager", "QueueTests.AnalyticsProcessor", "QueueTests.AdvertisingManager"});
    // Apply has returned while the first service is still unanswered, so the queue waits without
    // blocking the caller.
    ASSERT_EQ(started, std::vector<std::string>{"QueueTests.PrivacyManager"});
    EXPECT_EQ(completed, 0);

    // The rest of the queue runs inside this report: the two remaining services start on the
    // reporting thread before the call returns.
    std::thread kit([&] { fakes["QueueTests.PrivacyManager"]->ReportComplete(); });
    // Must be read before the join, because a joined thread object no longer has the id.
    const auto kitId = kit.get_id();
    // The join also orders the other thread's writes before the checks below, which read the
    // records without the mutex.
    kit.join();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(startedOn[1], kitId);
    EXPECT_EQ(startedOn[2], kitId);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(Registered<QueueTests::IPrivacyManager>(), nullptr);
    EXPECT_NE(Registered<QueueTests::IAdvertisingManager>(), nullptr);
}

TEST_F(InitializationQueueTest, ServiceReportingTwiceIsTakenOnce) {
    scripts["QueueTests.PrivacyManager"] = [](Testing::FakeInitializableService& s) { s.AnswerLater(); };
    ApplyNames({"QueueTests.PrivacyManager", "QueueTests.AnalyticsProcessor"});
    auto privacy = fakes["QueueTests.PrivacyManager"];
    privacy->ReportComplete();
    privacy->ReportComplete();
    // An error that follows a completion is ignored too, so it reaches neither the error callback
    // nor the queue's progress.
    privacy->ReportError(Status::Failed);
    EXPECT_EQ(fakes["QueueTests.AnalyticsProcessor"]->InitializeCount(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(posted, 2);
    EXPECT_TRUE(errors.empty());
    // Three reports came in and one was taken, which leaves two logged.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 2u) << "each ignored report is logged";
}

// Three kinds of bad entry: a name no type has, a type without a declaration, and a repeated name.
// None of them stops the queue, and the repeated service still starts once, from its first entry.
TEST_F(InitializationQueueTest, ConfigurationProblemsAreLoggedAndSkipped) {
    ApplyNames({"QueueTests.Missing", "QueueTests.Undeclared", "QueueTests.DataStateService",
                "QueueTests.DataStateService"});
    EXPECT_TRUE(log->ContainsError(
        "Type QueueTests.Missing doesn't exists. Check your Initialization Queue Configurator"));
    EXPECT_TRUE(log->ContainsError("Type Undeclared must implement by InitQueueServiceAttribute attribute!"));
    EXPECT_TRUE(log->ContainsError("QueueTests.DataStateService is listed twice"));
    EXPECT_EQ(started, std::vector<std::string>{"QueueTests.DataStateService"});
    EXPECT_EQ(completed, 1);
}

// The same missing declaration that a configuration only logs and skips is thrown to the caller
// when the class is added in code.
TEST_F(InitializationQueueTest, AddingAClassWithoutDeclarationThrows) {
    try {
        queue->AddService<QueueTests::Undeclared>();
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Type Undeclared must implement by InitQueueServiceAttribute attribute!");
    }
}

// The subclass inherits both parts of the declaration: order 4, which puts it after the processor
// at 1 although it was added first, and the binding to the advertising interface.
TEST_F(InitializationQueueTest, SubclassTakesItsBasesDeclaration) {
    queue->AddService<QueueTests::GameAdvertisingManager>().AddService<QueueTests::AnalyticsProcessor>().Apply();
    EXPECT_EQ(started, (std::vector<std::string>{"QueueTests.AnalyticsProcessor", "QueueTests.GameAdvertisingManager"}));
    auto manager = Registered<QueueTests::IAdvertisingManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<QueueTests::GameAdvertisingManager*>(manager.get()), nullptr);
}

TEST_F(InitializationQueueTest, RegistrationFailureIsReportedAsFailedAndStops) {
    // The container already holds the class: the second registration is refused.
    Modules::Atrium::Ioc::CreateService(*container, System::TypeOf<QueueTests::DataStateService>())
        .SetImplementationInstance(System::Erase(std::make_shared<QueueTests::DataStateService>()),
                                   System::TypeOf<QueueTests::DataStateService>())
        .BindTo(System::TypeOf<QueueTests::IDataStateService>(), Modules::Atrium::Ioc::ServiceBindingOptions::None)
        .AsSingleton();
    // The data service (-667) comes first. It starts and then fails to register, so one start is
    // recorded, completion is never reported and the processor isn't reached.
    ApplyNames({"QueueTests.DataStateService", "QueueTests.AnalyticsProcessor"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].second, Status::Failed);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log->ContainsError("QueueTests.DataStateService could not be registered"));
}

// Passing an instance to AddService makes the queue start and register that object rather than
// construct another.
TEST_F(InitializationQueueTest, AssetServiceIsTheAssetItself) {
    auto asset = std::make_shared<QueueTests::SystemPopupService>();
    queue->AddService<QueueTests::SystemPopupService>(asset).Apply();
    EXPECT_TRUE(asset->WasStarted());
    EXPECT_EQ(Registered<QueueTests::ISystemPopupService>(), std::static_pointer_cast<QueueTests::ISystemPopupService>(asset));
}

// A service keeps the callbacks and the container it was given; neither may keep it alive once
// its queue is gone and its container disposed: a finished (registered) one, and one still awaited.
TEST_F(InitializationQueueTest, ServicesAreFreedWithTheirQueueAndContainer) {
    // Leaves the processor unanswered for good, so the queue is destroyed while it still waits for
    // this service.
    scripts["QueueTests.AnalyticsProcessor"] = [](Testing::FakeInitializableService& s) { s.AnswerLater(); };
    ApplyNames({"QueueTests.PrivacyManager", "QueueTests.AnalyticsProcessor"});
    ASSERT_NE(Registered<QueueTests::IPrivacyManager>(), nullptr);
    ASSERT_EQ(fakes.size(), 2u);
    // Weak pointers observe the services without keeping them alive. The map of fakes is cleared
    // next, since its shared pointers would.
    std::vector<std::weak_ptr<Testing::FakeInitializableService>> watched;
    for (const auto& [name, fake] : fakes) watched.push_back(fake);
    fakes.clear();
    queue.reset();
    container->Dispose();
    // Leaves a null pointer behind, which makes TearDown skip its own disposal.
    container.reset();
    for (const auto& fake : watched) EXPECT_TRUE(fake.expired());
}

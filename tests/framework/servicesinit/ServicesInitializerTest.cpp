/*
 * Checks how a batch of sub-services is started, how their reports are combined into one status,
 * and when that status is delivered. Scripted fakes report success or failure, throw, or stay
 * silent until told to report, either on the calling thread or on a pool thread. Reports are
 * gathered as they arrive, but the hooks and the event run later, in a scheduler pass on the main
 * thread, so tests step frames after Initialize. An empty batch is the exception and is answered
 * at once. Other tests cover consent, repeated and overlapping batches, logging, and destruction
 * of the initializer while work is under way.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "framework/core/servicesinit/ServicesInitializer.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace InitializerTests {

using namespace Modules::General::ServicesInitialization;
using Status = InitializationStatus;

// Later means that Initialize returns without a report and the test sends one itself through
// ReportNow.
enum class Act { Success, Warning, Failed, ThrowInInitialize, ThrowInConsent, ThrowInPreInitialize, ReportTwice, Later };

// A sub-service that reports according to its script and records what was called on it.
class FakeSub : public IInitializable {
public:
    FakeSub(std::string name, bool async, Act act) : name(std::move(name)), async(async), act(act) {}

    System::Event<IInitializable*, InitializationStatus>& OnServiceInitialized() override { return event; }
    bool IsAsyncInitializationEnabled() const override { return async; }
    void PreInitialize() override {
        // Recorded before the throw, so a service that fails here still counts as started in the
        // scenario check.
        Record("pre");
        if (act == Act::ThrowInPreInitialize) throw std::runtime_error(name + " pre failed");
    }
    void SetUserConsent(bool isConsentAvailable) override {
        // The hook runs before the call is recorded. A hook that blocks therefore holds back the
        // "consent" entry and everything after it.
        if (beforeConsent) beforeConsent();
        Record(isConsentAvailable ? "consent:true" : "consent:false");
        if (act == Act::ThrowInConsent) throw std::runtime_error(name + " consent failed");
    }
    void Initialize() override {
        if (beforeInitialize) beforeInitialize();
        Record("init");
        // The event is raised inside Initialize, so a synchronous service has reported before the
        // initializer gets control back. Acts that fall to the default report nothing from here.
        switch (act) {
            case Act::Success: event.Raise(this, Status::Success); break;
            case Act::Warning: event.Raise(this, Status::Warning); break;
            case Act::Failed: event.Raise(this, Status::Failed); break;
            case Act::ThrowInInitialize: throw std::runtime_error(name + " init failed");
            case Act::ReportTwice:
                event.Raise(this, Status::Success);
                event.Raise(this, Status::Success);
                break;
            default: break;
        }
    }
    void ReportNow(Status status) { event.Raise(this, status); }

    std::vector<std::string> Calls() const {
        // Async services record from a pool thread while the test polls, so the list is copied
        // under the lock and never handed out by reference.
        std::lock_guard lock(mutex);
        return calls;
    }

    std::string name;
    bool async;
    Act act;
    System::Event<IInitializable*, InitializationStatus> event;
    std::function<void()> beforeConsent;     // run first in SetUserConsent
    std::function<void()> beforeInitialize;  // run first in Initialize

private:
    void Record(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
    mutable std::mutex mutex;
    std::vector<std::string> calls;
};

}  // namespace InitializerTests

CREAMLINE_DECLARE_TYPE(InitializerTests::FakeSub);

// The log checks further down expect this registered name in the error text.
CREAMLINE_TYPE(InitializerTests::FakeSub, "InitializerTests.FakeSub") {
    b.Implements<Modules::General::ServicesInitialization::IInitializable>();
}

namespace {

using namespace Modules::General::ServicesInitialization;
using Status = InitializationStatus;
using InitializerTests::Act;
using InitializerTests::FakeSub;

// Opened once; waiting threads go on from then on.
class Gate {
public:
    void Open() {
        // The flag changes under the same mutex that Wait checks it with, so an opening between a
        // waiter's check and its sleep cannot be missed.
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        // The predicate makes Wait return at once if the gate is already open, and ignores
        // spurious wakeups.
        changed.wait(lock, [this] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

// Writes the hooks and the event into one list, so a single comparison proves their order, their
// status and how often they ran.
class RecordingInitializer : public ServicesInitializer {
public:
    RecordingInitializer() {
        OnInitialized.Add(System::Action<Status>([this](Status s) {
            steps.push_back("event:" + std::string(ToString(s)));
            // Once false the flag stays false, so one delivery on a wrong thread is not covered up
            // by a later good one.
            onMainThread = onMainThread && System::MainThread::IsCurrent();
        }));
    }
    std::vector<std::string> steps;  // main thread only
    std::vector<std::string> changes;
    bool onMainThread = true;

protected:
    void BeforeInitializationCallback(Status s) override { steps.push_back("before:" + std::string(ToString(s))); }
    void AfterInitializationCallback(Status s) override { steps.push_back("after:" + std::string(ToString(s))); }
    void AvailableServices_OnCollectionChanged(const void* sender, const CollectionChange<ServicePtr>& change) override {
        EXPECT_EQ(sender, &availableServices);
        // The cast holds because the tests hand in FakeSub objects only. An added "a" is written
        // as "+a", and any other action gets a minus.
        changes.push_back((change.action == CollectionChange<ServicePtr>::Action::Add ? "+" : "-") +
                          static_cast<FakeSub&>(*change.item).name);
    }
};

class ServicesInitializerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Called for its effect, the result being dropped: the scheduler has to be there before a
        // batch wants its pass. The engine fixture is set up first.
        Modules::General::Scheduler::Instance();
    }
    void TearDown() override {
        // Drops registered services, such as the privacy manager of one test, so that the next
        // test does not find them. This comes before the engine fixture goes down, the reverse of
        // SetUp.
        Modules::General::Services::Reset();
        EngineFixture::TearDown();
    }
    // Runs frames until pred holds (thread-pool work may be in flight), at most about two seconds.
    void PumpUntil(const std::function<bool()>& pred) {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. Running out of turns is not reported here; callers have to check the outcome
        // afterwards.
        for (int i = 0; i < 2000 && !pred(); ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static std::vector<std::string> Names(const std::vector<ServicesInitializer::ServicePtr>& services) {
        std::vector<std::string> names;
        for (const auto& s : services) names.push_back(static_cast<FakeSub&>(*s).name);
        return names;
    }
};

struct Spec {
    std::string name;
    bool async;
    Act act;
};

// One batch with its expected outcome. The available names are compared in order, and the order
// expected is the one in which the services were given.
struct Scenario {
    std::string title;
    std::vector<Spec> services;
    Status aggregate;
    std::vector<std::string> available;
};

class ServicesInitializerScenarioTest : public ServicesInitializerTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ServicesInitializerScenarioTest, AggregateDeliveredOnceOnTheMainThread) {
    const Scenario& sc = GetParam();
    RecordingInitializer initializer;
    std::vector<ServicesInitializer::ServicePtr> services;
    for (const Spec& spec : sc.services) services.push_back(std::make_shared<FakeSub>(spec.name, spec.async, spec.act));
    initializer.Initialize(services);
    EXPECT_TRUE(initializer.steps.empty());  // never on the reporting thread, only in a scheduler pass
    PumpUntil([&] { return !initializer.steps.empty(); });
    // Extra frames give a wrong second delivery the chance to show up, which the comparison of the
    // whole list would then catch.
    StepFrames(3);
    const std::string s = ToString(sc.aggregate);
    EXPECT_EQ(initializer.steps, (std::vector<std::string>{"before:" + s, "event:" + s, "after:" + s})) << sc.title;
    EXPECT_TRUE(initializer.onMainThread);
    EXPECT_EQ(Names(initializer.AvailableServices()), sc.available) << sc.title;
    EXPECT_TRUE(initializer.InitializingServices().empty());
    // A service that fails or throws must not keep those after it from being started.
    for (const auto& service : services) {
        auto calls = static_cast<FakeSub&>(*service).Calls();
        EXPECT_FALSE(calls.empty()) << static_cast<FakeSub&>(*service).name << " was never started";
    }
}

// A warning counts as success: Success, Warning, Success gives Success with all three available. A
// single failure or throw turns the whole status to Failed, but the other services stay available.
// In the last scenario the two reports of "a" must not stand in for the one still due from "b".
INSTANTIATE_TEST_SUITE_P(
    Batches, ServicesInitializerScenarioTest,
    ::testing::Values(
        Scenario{"all report", {{"a", false, Act::Success}, {"b", false, Act::Warning}, {"c", false, Act::Success}}, Status::Success, {"a", "b", "c"}},
        Scenario{"one fails", {{"a", false, Act::Success}, {"b", false, Act::Failed}, {"c", false, Act::Success}}, Status::Failed, {"a", "c"}},
        Scenario{"sync throws", {{"a", false, Act::ThrowInInitialize}, {"b", false, Act::Success}}, Status::Failed, {"b"}},
        Scenario{"consent throws", {{"a", false, Act::ThrowInConsent}, {"b", false, Act::Success}}, Status::Failed, {"b"}},
        Scenario{"async throws", {{"a", true, Act::ThrowInInitialize}, {"b", false, Act::Success}}, Status::Failed, {"b"}},
        Scenario{"pre throws", {{"a", true, Act::ThrowInPreInitialize}, {"b", true, Act::Success}}, Status::Failed, {"b"}},
        Scenario{"async mix", {{"a", true, Act::Success}, {"b", false, Act::Warning}, {"c", true, Act::Success}}, Status::Success, {"a", "b", "c"}},
        Scenario{"double report", {{"a", false, Act::ReportTwice}, {"b", true, Act::ReportTwice}}, Status::Success, {"a", "b"}}));

TEST_F(ServicesInitializerTest, EmptyBatchAnswersAtOnceWithoutTheAfterHook) {
    RecordingInitializer initializer;
    initializer.Initialize({});
    // Checked before any frame has run. The frames that follow show that no "after" step comes
    // late.
    EXPECT_EQ(initializer.steps, (std::vector<std::string>{"before:None", "event:None"}));
    StepFrames(2);
    EXPECT_EQ(initializer.steps.size(), 2u);
}

TEST_F(ServicesInitializerTest, WithoutAPrivacyManagerConsentIsFalseBeforeInitialize) {
    auto sync = std::make_shared<FakeSub>("s", false, Act::Success);
    auto async = std::make_shared<FakeSub>("a", true, Act::Success);
    RecordingInitializer initializer;
    initializer.Initialize({sync, async});
    PumpUntil([&] { return !initializer.steps.empty(); });
    // Only the async service gets PreInitialize. For both, consent is set before Initialize is
    // called.
    EXPECT_EQ(sync->Calls(), (std::vector<std::string>{"consent:false", "init"}));
    EXPECT_EQ(async->Calls(), (std::vector<std::string>{"pre", "consent:false", "init"}));
}

}  // namespace

namespace InitializerTests {
// Gives fixed answers and never calls back. What the test needs is its presence in the service
// registry.
class StubPrivacyManager : public Modules::General::Abstraction::IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() const override { return false; }
    bool WasPersonalDataDeleted() const override { return false; }
    void WasPersonalDataDeleted(bool) override {}
    void GetTermsAndPolicyURI(System::Action<bool, std::string>) override {}
};
}  // namespace InitializerTests

CREAMLINE_DECLARE_TYPE(InitializerTests::StubPrivacyManager);

CREAMLINE_TYPE(InitializerTests::StubPrivacyManager, "InitializerTests.StubPrivacyManager") {
    b.Implements<Modules::General::Abstraction::IPrivacyManager>().Constructor<>();
}

namespace {

using InitializerTests::StubPrivacyManager;

TEST_F(ServicesInitializerTest, WithAPrivacyManagerConsentIsLeftToIt) {
    auto privacy = std::make_shared<StubPrivacyManager>();
    // Registered before Initialize is called, since the choice whether to set consent is made
    // while the batch starts.
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IPrivacyManager, StubPrivacyManager>(privacy);
    auto sync = std::make_shared<FakeSub>("s", false, Act::Success);
    RecordingInitializer initializer;
    initializer.Initialize({sync});
    // There is no consent entry at all, not even a false one. No frame is needed, because a
    // synchronous service has started by the time Initialize returns.
    EXPECT_EQ(sync->Calls(), std::vector<std::string>{"init"});
}

TEST_F(ServicesInitializerTest, ServiceGivenTwiceOrStillRunningStartsOnce) {
    auto later = std::make_shared<FakeSub>("later", false, Act::Later);
    RecordingInitializer initializer;
    // The same object appears twice in one batch and once more in a second batch while it is still
    // pending. One start and one report settle all three.
    initializer.Initialize({later, later});
    initializer.Initialize({later});
    EXPECT_EQ(later->Calls(), (std::vector<std::string>{"consent:false", "init"}));
    later->ReportNow(Status::Success);
    StepFrames(2);
    EXPECT_EQ(initializer.steps, (std::vector<std::string>{"before:Success", "event:Success", "after:Success"}));
}

TEST_F(ServicesInitializerTest, OverlappingBatchesReportAfterTheLastPendingOne) {
    auto later = std::make_shared<FakeSub>("later", false, Act::Later);
    auto quick = std::make_shared<FakeSub>("quick", false, Act::Success);
    RecordingInitializer initializer;
    initializer.Initialize({later});
    initializer.Initialize({quick});
    StepFrames(3);
    // "quick" has already reported, but its batch waits because the earlier one still has a
    // pending service.
    EXPECT_TRUE(initializer.steps.empty());
    later->ReportNow(Status::Warning);
    later->ReportNow(Status::Failed);  // a second report is ignored
    StepFrames(2);
    EXPECT_EQ(initializer.steps, (std::vector<std::string>{"before:Success", "event:Success", "after:Success"}));
    // The list changes follow the order of the reports, not of the batches. The steps above show
    // one delivery for both batches.
    EXPECT_EQ(initializer.changes, (std::vector<std::string>{"+quick", "+later"}));
}

// A sub-service reports on its own thread and the initializer is destroyed in the middle of it:
// after the event's handlers were taken, or while a sub-service started on the thread pool is
// still starting. What arrives after the destruction is ignored.
TEST_F(ServicesInitializerTest, ReportsRacingTheDestructionAreIgnored) {
    for (const bool async : {false, true}) {
        auto sub = std::make_shared<FakeSub>("racing", async, Act::Later);
        // The first gate tells the test that the reporter has reached the critical point; the
        // second holds the reporter there until the initializer is gone.
        Gate reporting, destroyed;
        auto initializer = std::make_unique<ServicesInitializer>();
        std::thread kit;
        if (async) {
            // The pool thread reports from Initialize, once the initializer is gone.
            sub->act = Act::Success;
            sub->beforeConsent = [&] {
                reporting.Open();
                destroyed.Wait();
            };
        } else {
            // Runs first in the report, before the initializer's own handler.
            sub->event.Add(System::Action<IInitializable*, Status>([&](IInitializable*, Status) {
                reporting.Open();
                destroyed.Wait();
            }));
        }
        initializer->Initialize({sub});
        // In the async case the pool thread is the reporter. Here the report needs a thread of its
        // own, because it blocks in the handler while this thread destroys the initializer.
        if (!async) kit = std::thread([&] { sub->ReportNow(Status::Success); });
        reporting.Wait();
        // The reporter is still held at this point. A destructor that waited for it would hang,
        // since the gate that frees it opens only on the next line.
        initializer.reset();
        destroyed.Open();
        if (kit.joinable()) kit.join();
        const std::vector<std::string> calls = async ? std::vector<std::string>{"pre", "consent:false", "init"}
                                                     : std::vector<std::string>{"consent:false", "init"};
        // Once "init" is recorded, the pool thread is past both gates, which it uses by reference
        // and which go out of scope with this turn of the loop.
        PumpUntil([&] { return sub->Calls() == calls; });
        StepFrames(2);
        EXPECT_EQ(sub->Calls(), calls) << async;
        // A late report must leave no trace: neither a crash nor an error in the log.
        EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << async;
    }
}

TEST_F(ServicesInitializerTest, FailureIsLoggedUnderTheQualifiedClassName) {
    RecordingInitializer initializer;
    // The two ways to fail have different messages, one for a reported Failed status and one for
    // an exception out of Initialize.
    initializer.Initialize({std::make_shared<FakeSub>("bad", false, Act::Failed),
                            std::make_shared<FakeSub>("throws", false, Act::ThrowInInitialize)});
    StepFrames(1);
    EXPECT_TRUE(log().ContainsError("Service InitializerTests.FakeSub initialized with status Failed"));
    EXPECT_TRUE(log().ContainsError("Initialize of InitializerTests.FakeSub failed"));
}

TEST_F(ServicesInitializerTest, FailureStaysForLaterBatches) {
    RecordingInitializer initializer;
    initializer.Initialize({std::make_shared<FakeSub>("bad", false, Act::Failed)});
    StepFrames(1);
    initializer.Initialize({std::make_shared<FakeSub>("good", false, Act::Success)});
    StepFrames(1);
    // The second batch holds only a service that succeeds, yet it is delivered as Failed: the
    // initializer keeps a failure for as long as it lives.
    EXPECT_EQ(initializer.steps, (std::vector<std::string>{"before:Failed", "event:Failed", "after:Failed", "before:Failed", "event:Failed",
                                                           "after:Failed"}));
    EXPECT_TRUE(log().ContainsError("initialized with status Failed"));
}

TEST_F(ServicesInitializerTest, FailedServiceLeavesTheAvailableList) {
    auto flaky = std::make_shared<FakeSub>("flaky", false, Act::Success);
    RecordingInitializer initializer;
    initializer.Initialize({flaky});
    flaky->act = Act::Failed;
    // The first run is over, so the service may start again, unlike one that is still pending. Its
    // failure now takes it out of the list that its success had put it in.
    initializer.Initialize({flaky});
    StepFrames(1);
    EXPECT_TRUE(initializer.AvailableServices().empty());
    EXPECT_EQ(initializer.changes, (std::vector<std::string>{"+flaky", "-flaky"}));
}

TEST_F(ServicesInitializerTest, ThrowingStartsAreLogged) {
    RecordingInitializer initializer;
    initializer.Initialize({std::make_shared<FakeSub>("sync", false, Act::ThrowInInitialize),
                            std::make_shared<FakeSub>("async", true, Act::ThrowInInitialize)});
    // The async service throws on a pool thread, so a fixed number of frames would not be enough
    // to be sure that its error is logged.
    PumpUntil([&] { return !initializer.steps.empty(); });
    EXPECT_TRUE(log().ContainsError("sync init failed"));
    EXPECT_TRUE(log().ContainsError("async init failed"));
}

TEST_F(ServicesInitializerTest, InitializerGoneBeforeThePassDeliversNothing) {
    // Declared outside the block because the handler writes to it by reference and it is read
    // after the initializer is gone.
    std::vector<std::string> heard;
    {
        RecordingInitializer initializer;
        initializer.OnInitialized.Add(System::Action<Status>([&](Status s) { heard.push_back(ToString(s)); }));
        // The report arrives during this call, but delivery waits for a scheduler pass. The block
        // ends before any frame runs, so the pass finds no initializer to deliver for.
        initializer.Initialize({std::make_shared<FakeSub>("a", false, Act::Success)});
    }
    StepFrames(3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

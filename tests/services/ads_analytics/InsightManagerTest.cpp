/*
 * Runs the analytics manager and its service adapter against the kit's Simulator and checks which
 * events, ids and start-up reports come out. Modules, consent and waiting events sit behind static
 * calls, so tests that loop over cases rebuild the fixture between them to start afresh. Consent
 * has to be given before Initialize, which otherwise refuses to start. Start-up then runs module
 * groups by priority, and because parts of it finish on other threads, the tests step frames until
 * a condition holds instead of expecting an immediate answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/CrashReportHandler.h"
#include "kits/analytics_platform/Simulator.h"
#include "runtime/MainThread.h"
#include "runtime/TaskCompletionSource.h"
#include "services/ads_analytics/InsightAnalyticsServiceImplementor.h"
#include "services/ads_analytics/InsightManager.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Kits::AnalyticsPlatform::DependencyStatus;
using Kits::AnalyticsPlatform::Simulator;
using Modules::General::Abstraction::ObjectMap;
using Modules::General::ServicesInitialization::InitializationStatus;
using Modules::Insight::InsightManager;
using Modules::Insight::QxInsightSettings;

// A start-up check whose task the test completes.
class HeldInitialization : public Modules::Insight::IInsightInitialization {
public:
    // Keeps a reference to the test's list, which both module doubles share, so one vector shows
    // the order of starts across them.
    explicit HeldInitialization(std::vector<std::string>& starts) : starts_(starts) {}
    // The higher number starts first: 100 here goes ahead of the 0 of RecordingDatabase.
    int InitializationPriority() const override { return 100; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings>) override {
        // The start is noted at the call, while the returned task stays open until the test sets
        // the result on source. That gap lets the test look at the state between the two groups.
        starts_.push_back("check");
        return source.Task();
    }
    System::TaskCompletionSource<void> source;

private:
    std::vector<std::string>& starts_;
};

// A module of priority 0 that records its start and the thread it started on.
class RecordingDatabase : public Modules::Insight::IInsightDatabase {
public:
    explicit RecordingDatabase(std::vector<std::string>& starts) : starts_(starts) {}
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings>) override {
        // The thread is part of the recorded text, so a start on a pool thread fails the
        // comparison. The task returned is already complete and holds nothing up.
        starts_.push_back(System::MainThread::IsCurrent() ? "database on main" : "database elsewhere");
        return System::Task<void>::CompletedTask();
    }
    void SetUserData(const std::string&, std::function<void(bool)>) override {}
    void GetUserData(std::function<void(std::string)>) override {}

private:
    std::vector<std::string>& starts_;
};

class InsightManagerTest : public Testing::DataFolderFixture {
protected:
    // Changes one switch and leaves the other settings at their defaults.
    static std::shared_ptr<QxInsightSettings> Sending(bool send) {
        auto settings = std::make_shared<QxInsightSettings>();
        settings->shouldSendGameAnalytics = send;
        return settings;
    }
    // Steps frames until `done` holds (the kit answers on a pool thread).
    bool StepUntil(const std::function<bool()>& done) {
        // Gives up after 400 rounds, at least 800 ms of sleeping, so a missing answer fails the
        // test instead of hanging it. The frame runs work queued for the main thread, and the
        // sleep gives pool threads time to queue it.
        for (int i = 0; i < 400 && !done(); ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met in the very last round still counts.
        return done();
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Simulator::Events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(InsightManagerTest, TheStartUpCheckStartsAloneAndTheOthersFollowTogetherOnTheMainThread) {
    std::vector<std::string> starts;
    auto check = std::make_shared<HeldInitialization>(starts);
    // Both doubles are registered before Initialize so that the start-up finds them.
    InsightManager::SetModule<Modules::Insight::IInsightInitialization>(check);
    InsightManager::SetModule<Modules::Insight::IInsightDatabase>(std::make_shared<RecordingDatabase>(starts));
    int initialized = 0;
    InsightManager::OnInitialize().Add(System::Action<>([&initialized] { ++initialized; }));
    InsightManager::SetUserConsent(true);

    ASSERT_TRUE(InsightManager::Initialize(Sending(true)));
    // Two frames give the second group a chance to start too early. The list must still hold
    // "check" alone.
    StepFrames(2);
    EXPECT_EQ(starts, std::vector<std::string>{"check"}) << "the second group waits for the first";
    // Completes the check from another thread and waits for that thread to end. The rest of the
    // start-up therefore has to find its own way back to the main thread, which the entry
    // "database on main" proves.
    std::thread([&] { check->source.SetResult(); }).join();
    EXPECT_TRUE(StepUntil([&] { return initialized > 0; }));
    EXPECT_EQ(starts, (std::vector<std::string>{"check", "database on main"}));
    // Further frames would bring out a second raise, which stopping at the first one could miss.
    StepFrames(2);
    EXPECT_EQ(initialized, 1) << "raised once, after the last group";
}

// The refusal is a false return and a logged error, not an exception. After three frames no
// dependency check has run and OnInitialize has not been raised.
TEST_F(InsightManagerTest, WithoutConsentNothingStartsAndTheApplicationGoesOn) {
    int initialized = 0;
    InsightManager::OnInitialize().Add(System::Action<>([&initialized] { ++initialized; }));
    EXPECT_FALSE(InsightManager::Initialize(Sending(true)));
    StepFrames(3);
    EXPECT_TRUE(log().Contains(Engine::LogType::Error, "You should call SetUserConsent method before Initialize!"));
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(Simulator::DependencyChecks(), 0);
}

TEST_F(InsightManagerTest, ConsentDecidesCollectionAndTheWaitingEvents) {
    struct Case {
        const char* name;
        bool consent;
        std::vector<std::string> events;
    };
    // An event logged before consent is known waits. Consent true releases it ahead of the next
    // one, giving "early", "later"; false drops the waiting event as well as the new one, giving
    // an empty list.
    for (const Case& c : {Case{"consent", true, {"early", "later"}}, Case{"refused", false, {}}}) {
        // The framework has already called SetUp for this test, so the loop tears down first. The
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        InsightManager::LogEvent("early", ObjectMap{{"a", 1}});
        EXPECT_TRUE(Simulator::Events().empty()) << c.name << ": waits for a value";
        InsightManager::SetUserConsent(c.consent);
        InsightManager::LogEvent("later", ObjectMap::object());
        EXPECT_EQ(Simulator::CollectionEnabled(), c.consent) << c.name;
        EXPECT_EQ(EventNames(), c.events) << c.name;
    }
}

// The switch stops events even though consent was given, but it does not hold back the user id.
TEST_F(InsightManagerTest, WithGameAnalyticsOffThePurchaseIsDroppedButTheUserIdStillArrives) {
    InsightManager::SetUserConsent(true);
    ASSERT_TRUE(InsightManager::Initialize(Sending(false)));
    InsightManager::LogEvent("purchase", ObjectMap{{"value", 0.5}});
    InsightManager::SetUserId("device-1");
    EXPECT_TRUE(Simulator::Events().empty());
    EXPECT_EQ(Simulator::UserId(), "device-1");
}

TEST_F(InsightManagerTest, EventsBecomeKitParametersInMapOrderAndAnEmptyMapLogsTheNameAlone) {
    using Kits::AnalyticsPlatform::PlatformParameter;
    InsightManager::SetUserConsent(true);
    InsightManager::LogEvent("plain", ObjectMap::object());
    // A null map is treated like an empty one: the event goes out with its name alone.
    InsightManager::LogEvent("none", nullptr);
    // The keys are not in alphabetical order, so a map that sorted them would fail. Numbers keep
    // their type, while true becomes the text "True" and null the text "null".
    InsightManager::LogEvent("purchase", ObjectMap{{"adUnitIdentifier", "unit"}, {"value", 0.0125}, {"count", 3},
                                                   {"flag", true}, {"missing", nullptr}});
    const auto events = Simulator::Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].nameOnly);
    EXPECT_TRUE(events[1].nameOnly);
    const std::vector<PlatformParameter> expected{{"adUnitIdentifier", std::string("unit")},
                                                  {"value", 0.0125},
                                                  {"count", std::int64_t{3}},
                                                  {"flag", std::string("True")},
                                                  {"missing", std::string("null")}};
    EXPECT_EQ(events[2].parameters, expected);
}

// Neither consent nor Initialize comes first here, and the value still reaches both receivers.
TEST_F(InsightManagerTest, CrashMetadataReachesTheKitAndTheEngine) {
    InsightManager::SetCrashReportsUserMetadata("level", "12");
    EXPECT_EQ(Simulator::CrashCustomKeys().at("level"), "12");
    EXPECT_EQ(Engine::CrashReportHandler::GetUserMetadata("level"), "12");
}

class InsightAdapterTest : public InsightManagerTest {
protected:
    // Subscribes before Initialize so that a report raised during the call is not missed. The
    // result of StepUntil can be ignored: if no report comes, the returned list is empty and the
    // caller's comparison fails.
    std::vector<InitializationStatus> Start(Modules::Insight::InsightAnalyticsServiceImplementor& adapter) {
        std::vector<InitializationStatus> reports;
        adapter.OnServiceInitialized().Add(
            System::Action<Modules::General::ServicesInitialization::IInitializable*, InitializationStatus>(
                [&reports](Modules::General::ServicesInitialization::IInitializable*, InitializationStatus s) {
                    reports.push_back(s);
                }));
        adapter.Initialize();
        StepUntil([&] { return !reports.empty(); });
        // Waits past the first report so that a second one would show up in the list.
        StepFrames(2);
        return reports;
    }
};

TEST_F(InsightAdapterTest, ReportsOnceWithTheStatusOfTheStart) {
    struct Case {
        const char* name;
        bool consent;
        DependencyStatus dependencies;
        InitializationStatus expected;
    };
    // Problems at the start are reported as Warning, both for missing dependencies and for consent
    // that was not given. In the last case SetUserConsent is not called at all, which differs from
    // calling it with false.
    const std::vector<Case> cases{
        {"healthy", true, DependencyStatus::Available, InitializationStatus::Success},
        {"dependencies missing", true, DependencyStatus::UnavailableMissing, InitializationStatus::Warning},
        {"no consent value", false, DependencyStatus::Available, InitializationStatus::Warning},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Simulator::SetDependencyStatus(c.dependencies);
        Modules::Insight::InsightAnalyticsServiceImplementor adapter(Sending(true));
        if (c.consent) adapter.SetUserConsent(true);
        // Given before the start, the id has to be kept and handed to the kit later.
        adapter.SetDeviceId("given-id");
        EXPECT_EQ(Start(adapter), std::vector<InitializationStatus>{c.expected}) << c.name;
        if (c.consent) {
            EXPECT_EQ(Simulator::UserId(), "given-id") << c.name << ": the id given earlier, at the start";
        }
    }
    EXPECT_TRUE(log().Contains(Engine::LogType::Error, "Could not resolve all dependencies") ||
                log().Contains(Engine::LogType::Error, "did not start"));
}

TEST_F(InsightAdapterTest, WithNoIdGivenTheBridgesIdBecomesTheUserIdAndLaterIdsFollow) {
    Modules::Insight::InsightAnalyticsServiceImplementor adapter(Sending(true));
    adapter.SetUserConsent(true);
    // An empty id counts as none given. The test asks only that some non-empty id takes its place,
    // since its value is not fixed.
    adapter.SetDeviceId("");
    EXPECT_EQ(Start(adapter), std::vector<InitializationStatus>{InitializationStatus::Success});
    ASSERT_TRUE(Simulator::UserId().has_value());
    EXPECT_FALSE(Simulator::UserId()->empty());
    adapter.SetDeviceId("next");
    EXPECT_EQ(Simulator::UserId(), "next");
}

TEST_F(InsightAdapterTest, EventsAreLoggedFromAPoolTask) {
    Modules::Insight::InsightAnalyticsServiceImplementor adapter(Sending(true));
    adapter.SetUserConsent(true);
    // SendEvent can return before the event reaches the kit, hence the wait before reading it. The
    // text "12" must arrive as a string and not be turned into a number.
    adapter.SendEvent("session", {{"length", "12"}});
    EXPECT_TRUE(StepUntil([] { return !Simulator::Events().empty(); }));
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(Simulator::Events()[0].parameters.at(0).value, (std::variant<std::int64_t, double, std::string>("12")));
}

}  // namespace

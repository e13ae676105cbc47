/*
 * Drives the start-up object through whole launches and checks what it sends, stores and builds,
 * and in which order. A test sets up the stored values, the queue's service list and the recording
 * factory, makes a starter, then steps frames. The first frame covers the work up to the queue,
 * and the queue's completion runs in the frame after it. Results are read from the fixture's
 * journal of events and saves, the factory's call list, the starter's step names and the live
 * environment. Stored values and the facade have to be in place before the starter is made, since
 * the launch reads them as it goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/QualitySettings.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/contracts/PrivacyEvents.h"
#include "framework/core/events/EventDispatcher.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayController.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/DataIntPrefs.h"
#include "game/shell/EngineDispatcher.h"
#include "game/shell/Env.h"
#include "game/shell/GameTimer.h"
#include "game/shell/Inventory.h"
#include "game/shell/LoaderScreen.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UserActivityChecker.h"
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"
#include "tests/game/shell/StarterFixture.h"

namespace StarterTests {

using Modules::General::InitializationQueue::IInitializableService;
using Status = Modules::General::ServicesInitialization::InitializationStatus;

// Queue steps by their registered names: one that completes at once (noting whether the
// inventory was stored by then), one that fails, one that warns.
struct QuickService : IInitializableService {
    // Static because the tests name the service only by its registered string and hold no instance
    // to ask. It outlives a fixture, so a test that reads it clears it first.
    static inline bool inventoryStoredAtStart = false;
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback onComplete,
                           ErrorCallback) override {
        // Read at the moment the queue calls the service, so it shows whether the inventory was
        // saved before the queue began and not merely by the end of the launch.
        inventoryStoredAtStart = Modules::General::HelperClasses::CustomPrefs::HasKey("inventory");
        onComplete();
    }
};
struct FailingService : IInitializableService {
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback,
                           ErrorCallback onError) override {
        // Failed is reported without any call of onComplete; the start-up then stops and its
        // completion does not run.
        onError(this, Status::Failed);
    }
};
struct WarningService : IInitializableService {
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback,
                           ErrorCallback onError) override {
        // Only the warning is reported and onComplete is not called, so a start-up that goes on
        // shows that a warning alone lets the queue move past the step.
        onError(this, Status::Warning);
    }
};

}  // namespace StarterTests

CREAMLINE_DECLARE_TYPE(StarterTests::QuickService);
CREAMLINE_DECLARE_TYPE(StarterTests::FailingService);
CREAMLINE_DECLARE_TYPE(StarterTests::WarningService);
// The string is the name by which the tests put the class into the queue configuration through
// ListServices, so the two have to match exactly.
CREAMLINE_TYPE(StarterTests::QuickService, "StarterTests.QuickService") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(-10));
}
CREAMLINE_TYPE(StarterTests::FailingService, "StarterTests.FailingService") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(5));
}
CREAMLINE_TYPE(StarterTests::WarningService, "StarterTests.WarningService") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(1));
}

namespace {

using Modules::General::HelperClasses::CustomPrefs;
using Strings = std::vector<std::string>;

class StarterTest : public Testing::StarterFixture {
protected:
    // The values a launch leaves for the next one: an inventory record and its seen items, the
    // first-launch flag cleared, the four technical steps sent.
    void StoreLaterLaunch() {
        // The record makes the next start find an inventory, so that launch has no seen items to
        // save.
        Code::Inventory(std::nullopt).Save();
        CustomPrefs::SetBool("CustomFirstLaunch", false);
        // Four is the count of technical steps in a launch. With it stored, steps 01 to 04 are all
        // reported as "again", and the value is still 4 afterwards.
        Tarv::DataIntPrefs("int.technical.step").SetValue(4);
        // The saves made just above land in the same journal as the launch's own, so they are
        // dropped to leave only what the starter causes.
        journal.clear();
    }
    // The environment alone is not enough: it exists from step 03, before the queue has finished.
    // Its sound facade is made in the completion, so both together mean the completion has run.
    bool StartedUp() const { return Code::Env::Instance() && Code::Env::Instance()->Sound; }
};

// Each case lists the full journal of one launch. A fresh install saves twice and sends tech_data,
// a later launch does neither, and an unfinished level adds its level_finish between steps 02 and
// 03.
TEST_F(StarterTest, ALaunchSendsItsStepsAndSavesInOrderByWhatWasStored) {
    const struct {
        const char* name;
        bool laterLaunch;
        bool pendingLevel;
        Strings journal;
    } cases[] = {
        {"fresh install", false, false,
         {"technical 01_starter_awake_begin first", "technical 02_loader_screen_show first",
          "save",  // the seen items of the new inventory
          "technical 03_env_created first", "tech_data",
          "save",  // the first-launch flag
          "technical 04_starter_initialized first"}},
        {"later launch", true, false,
         {"technical 01_starter_awake_begin again", "technical 02_loader_screen_show again",
          "technical 03_env_created again", "technical 04_starter_initialized again"}},
        {"a level left unfinished", true, true,
         {"technical 01_starter_awake_begin again", "technical 02_loader_screen_show again",
          "level_finish game_closed", "technical 03_env_created again", "technical 04_starter_initialized again"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own container, stores and journal. The framework has already called
        // SetUp once and calls TearDown after the test, so this order keeps the pairs balanced.
        TearDown();
        SetUp();
        ListServices({"StarterTests.QuickService"});
        // The flag is static and would otherwise carry a true over from the case before, hiding a
        // service that was not started at all.
        StarterTests::QuickService::inventoryStoredAtStart = false;
        if (c.laterLaunch) StoreLaterLaunch();
        // The record of a level in progress, as a closed game leaves it. The launch has to turn it
        // into one level_finish event and empty the key, which is checked below.
        if (c.pendingLevel) Engine::Prefs::SetString("analytics", R"({"level_number": 3, "level_loop": 1})");
        MakeFacade();
        MakeStarter();

        // One frame takes the launch through all four technical steps and the queue, but not
        // through the completion.
        StepFrames(1);
        EXPECT_EQ(TakeJournal(), c.journal);
        EXPECT_TRUE(StarterTests::QuickService::inventoryStoredAtStart) << "the record exists before any service";
        // The default is true, so a key that was not written fails here as well as one that was
        // stored as true.
        EXPECT_FALSE(CustomPrefs::GetBool("CustomFirstLaunch", true));
        EXPECT_EQ(Engine::Prefs::GetString("analytics"), "");
        // A fresh install counts up to 4 as its steps go out first; a later launch starts with 4
        // and must not count further.
        EXPECT_EQ(Tarv::DataIntPrefs("int.technical.step").Value(), 4);
        EXPECT_FALSE(StartedUp()) << "the queue's completion waits for the main thread's next pass";

        // The completion runs in this second frame, and the preload room passes on to the gameplay
        // room within it.
        StepFrames(1);
        EXPECT_TRUE(StartedUp());
        EXPECT_EQ(Code::Env::Instance()->Rooms->RequestedRoom(), "GameplayRoom") << "sent on by the preload room";
        // The activity checker stores its first gift and opening dates, each saved at once.
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"save", "save"}));
    }
}

// The managers' settings are compared with the very objects the factory handed out, by pointer, so
// a copy or a second instance in the container would fail.
TEST_F(StarterTest, TheAdvertisingAndAnalyticsSettingsReachTheContainerBeforeTheQueue) {
    MakeFacade();
    MakeStarter();
    StepFrames(1);
    // The whole list is compared, so both the order of the factory calls and the absence of a
    // repeated one are checked.
    EXPECT_EQ(factory->calls, (Strings{"advertising info", "attribution analytics", "platform analytics",
                                       "mediation service", "editor service", "ab-test data", "pre-bid started"}));
    auto analytics = Modules::General::Services::AnalyticsManagerSettings();
    ASSERT_TRUE(analytics);
    // The sizes are asserted rather than expected because the lines after them index the list,
    // which would read past its end if it were shorter.
    ASSERT_EQ(analytics->Services().size(), 2u);
    EXPECT_EQ(analytics->Services()[0], factory->attribution);
    EXPECT_EQ(analytics->Services()[1], factory->platform);
    auto advertising = Modules::General::Services::AdvertisingManagerSettings();
    ASSERT_TRUE(advertising);
    ASSERT_EQ(advertising->AdServices().size(), 2u);
    EXPECT_EQ(advertising->AdServices()[0], factory->mediation);
    EXPECT_EQ(advertising->AdServices()[1], factory->editor);
    EXPECT_EQ(advertising->AdvertisingInfo(), factory->advertisingInfo);
    ASSERT_EQ(advertising->AbTestData().size(), 1u);
    EXPECT_EQ(advertising->AbTestData()[0], factory->abTestData);
}

TEST_F(StarterTest, WithoutTheAdSimulatorTheAdServicesHoldTheMediationServiceAlone) {
    // Set before the starter is made, because the factory is asked for its services during the
    // launch.
    factory->withEditor = false;
    MakeFacade();
    MakeStarter();
    StepFrames(1);
    auto advertising = Modules::General::Services::AdvertisingManagerSettings();
    ASSERT_TRUE(advertising);
    ASSERT_EQ(advertising->AdServices().size(), 1u);
    EXPECT_EQ(advertising->AdServices()[0], factory->mediation);
}

// Both comparisons are strict. With 1000 MB graphics and 3000 MB system the level is 0, with 1001
// and 3001 it is 1, and one value above its threshold is not enough: 512 and 8192 still give 0.
TEST_F(StarterTest, TheQualityLevelNeedsMoreThanBothThresholds) {
    const struct {
        int graphicsMb, systemMb, level;
    } cases[] = {{1000, 3000, 0}, {1001, 3001, 1}, {1001, 3000, 0}, {1000, 3001, 0}, {512, 8192, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.graphicsMb << " MB graphics, " << c.systemMb << " MB system");
        Engine::SystemInfo::Facts facts;
        facts.graphicsMemorySize = c.graphicsMb;
        facts.systemMemorySize = c.systemMb;
        Engine::SystemInfo::Set(facts);
        // A level that none of the cases expects, so a starter that left the setting alone would
        // be caught.
        Engine::QualitySettings::SetQualityLevel(4);
        MakeStarter();
        StepFrames(1);
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.level);
    }
}

// A reload builds a new starter while the environment lives on. That starter renews the balance
// and the quality level and completes the reload, but sends no technical step, saves nothing and
// hands over no service.
TEST_F(StarterTest, AReloadInstallsTheBalanceAndQualityAndHandsOverWithoutAnyStartUpStep) {
    MakeFacade();
    // The reload loads the main scene by its registration, and that is what builds the second
    // starter.
    RegisterMainScene();
    MakeStarter();
    StepFrames(2);
    ASSERT_TRUE(StartedUp());
    // The journal and the factory's calls of the first launch are dropped, so the checks below see
    // the reload alone.
    TakeJournal();
    factory->calls.clear();
    const auto firstBalance = Code::BalanceDataProvider::Instance();
    Code::Env* env = Code::Env::Instance();
    Engine::SystemInfo::Facts small;
    // 256 MB of graphics memory is below the threshold, so the new starter has to choose level 0
    // whatever the system memory is.
    small.graphicsMemorySize = 256;
    Engine::SystemInfo::Set(small);

    bool finished = false;
    env->SceneManager->ReLoad(System::Action<>([&finished] { finished = true; }));
    StepFrames(5);
    EXPECT_TRUE(finished) << "the new starter completed the reload";
    // The same environment with a different balance provider tells a reload from a restart, which
    // would replace the environment too.
    EXPECT_EQ(Code::Env::Instance(), env);
    EXPECT_NE(Code::BalanceDataProvider::Instance(), firstBalance);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(TakeJournal().empty()) << "no technical step, no save";
    EXPECT_EQ(factory->calls, Strings{"advertising info"}) << "made with the starter; no service handed over again";
    // The timer made by the first launch is still the only one; a second would mean the reload had
    // run the environment's set-up again.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Code::GameTimer>().size(), 1u);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Code::Starter>(), nullptr) << "the reloaded starter is gone";
}

// A failure is reported three ways: through OnStopped with the service and status, in the error
// log, and by the completion staying away. The quick service in the list does not rescue the
// start-up.
TEST_F(StarterTest, AServiceThatFailsIsLoggedAndStopsTheStartUpOnTheLoader) {
    ListServices({"StarterTests.FailingService", "StarterTests.QuickService"});
    std::vector<std::string> stops;
    Code::Starter* starter = MakeStarter();
    // Subscribed before the first frame is stepped, so the stop is heard whichever frame it falls
    // in.
    starter->OnStopped().Add(System::Action<const std::string&>([&stops](const std::string& r) { stops.push_back(r); }));
    // Twice the two frames a good start needs, so a completion that was only delayed would still
    // show up.
    StepFrames(4);
    EXPECT_EQ(stops, (Strings{"service StarterTests.FailingService reported Failed"}));
    EXPECT_TRUE(log().ContainsError("[Starter] Error has occured while initialization: StarterTests.FailingService (Failed)"));
    EXPECT_FALSE(StartedUp());
    // A start that succeeds destroys its starter at the end of the completion, so finding one here
    // means that point was not reached.
    EXPECT_NE(Engine::Object::FindObjectOfType<Code::Starter>(), nullptr) << "the loader stays";
}

TEST_F(StarterTest, AServiceThatWarnsIsLoggedAndTheStartUpGoesOn) {
    ListServices({"StarterTests.WarningService", "StarterTests.QuickService"});
    MakeStarter();
    StepFrames(2);
    EXPECT_TRUE(StartedUp());
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning,
                               "[Starter] Error has occured while initialization: StarterTests.WarningService (Warning)"));
}

TEST_F(StarterTest, WithoutAQueueConfigurationTheMissingAssetIsLoggedAndTheCompletionRuns) {
    Engine::Resources::Remove("InitializationQueueConfiguration");
    // The cache is reset after the asset is removed, so the next look-up goes to the resource
    // store and finds nothing there.
    Modules::General::InitializationQueue::InitializationQueueConfiguration::ResetCache();
    MakeStarter();
    StepFrames(2);
    EXPECT_TRUE(log().ContainsError("[Starter] no InitializationQueueConfiguration; no service is started"));
    EXPECT_TRUE(StartedUp());
    EXPECT_EQ(Code::Env::Instance()->Rooms->RequestedRoom(), "GameplayRoom") << "sent on by the preload room";
}

// The first-launch flag may be cleared only once tech_data has been taken. Clearing it without a
// facade would lose the event for good, as later launches do not send it.
TEST_F(StarterTest, TheFirstLaunchFlagStaysUntilAFacadeTookTheTechData) {
    MakeStarter();
    StepFrames(2);
    EXPECT_TRUE(CustomPrefs::GetBool("CustomFirstLaunch", true)) << "no facade took tech_data";
    EXPECT_TRUE(log().ContainsError("tech_data waits for the next launch"));

    // The next launch, with the facade.
    TearDown();
    SetUp();
    Tarv::Analytics* facade = MakeFacade();
    MakeStarter();
    StepFrames(2);
    ASSERT_FALSE(facade->SentEvents().empty());
    int techData = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the sum is the number of tech_data
    // events, and a repeated one would fail the check.
    for (const auto& sent : facade->SentEvents()) techData += sent.name == "tech_data";
    EXPECT_EQ(techData, 1);
}

TEST_F(StarterTest, TheCompletionStepsRunInOrderAndTheStarterGoes) {
    MakeStarter();
    StepFrames(2);
    // Earlier steps are cut off, and the rest must match to the last entry. If the first
    // completion step is missing, the search ends at the end of the list, the result is empty and
    // the comparison fails.
    const Strings completion(std::find(stepsSeen.begin(), stepsSeen.end(), "advertising listeners hooked"),
                             stepsSeen.end());
    EXPECT_EQ(completion, (Strings{"advertising listeners hooked", "sound facade made",
                                   "no advertising manager: no inactivity timer", "activity checker initialized",
                                   "initial room asked: PreloadRoom", "loader hidden",
                                   "no billboard-service template configured", "starter destroyed"}));
    EXPECT_TRUE(Code::UserActivityChecker::Instance().IsInitialized());
    EXPECT_EQ(Engine::Object::FindObjectOfType<Code::Starter>(), nullptr);
}

// The reaction comes in two stages: the event asks for a dark overlay at once, and time, sound and
// gameplay stop only when that overlay reports that it was reached.
TEST_F(StarterTest, DeletedPersonalDataDarkenTheScreenAndMuteWithoutTouchingTheStoredToggle) {
    MakeStarter();
    StepFrames(2);
    ASSERT_TRUE(StartedUp());
    // Forced on so that the false expected later has to come from the handler.
    Code::GameplayController::SetIsGameplayActive(true);
    Modules::Atrium::Ioc::EventDispatcher::Dispatch(Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected{});

    Code::Env* env = Code::Env::Instance();
    const auto requests = env->UI->Overlay->Requests();
    ASSERT_EQ(requests.size(), 1u) << "the preload room's was closed";
    EXPECT_EQ(requests[0]->Color(), Engine::Color(0.16f, 0.16f, 0.16f, 0.5f));
    EXPECT_TRUE(requests[0]->Immediately());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "time stops only when the overlay is reached";
    // Calls the request's own callback by hand, passing the request itself, so the test need not
    // wait for an overlay to be shown.
    requests[0]->OnReached()(requests[0]);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(env->Sound->IsSoundEnabled());
    // The default is false, so only a stored true passes. Together with the line above it shows
    // that muting acts on the running facade and not on the saved choice.
    EXPECT_TRUE(CustomPrefs::GetBool("sound", false)) << "the player's stored choice stays";
    EXPECT_FALSE(Code::GameplayController::IsGameplayActive()) << "the gameplay room is current";
    EXPECT_TRUE(factory->advertisingInfo->IsPersonalDataDeleted());
    // The gameplay flag and the time scale are static state; both are put back so a stopped game
    // does not reach the next test.
    Code::GameplayController::ResetGameplayActive();
    Engine::Time::SetTimeScale(1.0f);
}

// Unlike a reload, a soft restart drops the environment and goes through the technical steps
// again. It is done twice because leftovers, such as a second event handler, would add up with
// every round.
TEST_F(StarterTest, ASoftRestartTwiceRunsTheFirstLoadAgainWithoutSecondRegistrationsOrDispatchers) {
    MakeFacade();
    RegisterMainScene();
    MakeStarter();
    StepFrames(2);
    ASSERT_TRUE(StartedUp());
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(testing::Message() << "restart " << restart);
        TakeJournal();
        Code::Env* before = Code::Env::Instance();
        // The environment is gone as soon as the call returns, before any frame is stepped, so the
        // old pointer must not be used after this line.
        before->FullRestart(false);
        EXPECT_EQ(Code::Env::Instance(), nullptr);
        EXPECT_TRUE(log().Contains(Engine::LogType::Log, "Soft restart..."));
        StepFrames(6);
        ASSERT_TRUE(StartedUp());
        EXPECT_EQ(Code::Env::Instance()->Rooms->RequestedRoom(), "GameplayRoom") << "sent on by the preload room";
        // All steps are "again", and no tech_data or save appears, because the stored values
        // outlive a soft restart. The activity checker's dates are not saved anew either.
        EXPECT_EQ(TakeJournal(), (Strings{"technical 01_starter_awake_begin again", "technical 02_loader_screen_show again",
                                          "technical 03_env_created again", "technical 04_starter_initialized again"}));
    }
    // The fixture authors no overlay template and no gameplay room configuration; those gaps are
    // logged by the rooms each start, and are no fault of the restart.
    for (const Engine::LogEntry& entry : log().Entries()) {
        if (entry.message.starts_with("[UIOverlay] no overlay template") ||
            entry.message.starts_with("[Room] GameplayRoom: no room configuration"))
            continue;
        // Any other error logged since the test began fails here, and the entry's text names it.
        EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
    }
    // One call over three starts, the first and two restarts: the services handed over at first
    // are kept.
    EXPECT_EQ(std::count(factory->calls.begin(), factory->calls.end(), "attribution analytics"), 1);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Code::EngineDispatcher>().size(), 1u);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Code::GameTimer>().size(), 1u);
    // The kept provider still reports for the new environment.
    Modules::Atrium::Ioc::EventDispatcher::Dispatch(Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected{});
    // Each live handler would ask for an overlay of its own, so a handler left by an earlier start
    // would make this 2 or 3.
    EXPECT_EQ(Code::Env::Instance()->UI->Overlay->Requests().size(), 1u) << "one handler, once";
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace

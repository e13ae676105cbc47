/*
 * Runs the game's advertising manager against a fake ad network, a simulated phone and stepped
 * frames, and checks what it shows, reports and answers. A test sets the switches on the shared
 * asset first, builds an environment if warning boxes are expected, then starts the manager and
 * steps frames so that timers and deferred requests run. The outcome is read from three places:
 * the placements the fake network was asked for, the events the analytics recorder kept, and the
 * message boxes on the stack. Opening a warning box stops scaled time, so time scale is state that
 * the tests share through the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/java/Phone.h"
#include "engine/resources/Resources.h"
#include "framework/core/contracts/AdPlacementType.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "runtime/Clock.h"
#include "runtime/Type.h"
#include "services/ads_analytics/AdvertisingManagerSwirlwell.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/CommonEvents.h"
#include "services/ads_analytics/InactivityTimer.h"
#include "services/ads_analytics/WindowWarningInterstitial.h"
#include "tests/support/AdManagerFixture.h"
#include "tests/support/FakeCheatController.h"
#include "tests/support/RecordingAnalyticsStatic.h"
#include "tests/support/RecordingMessageBoxes.h"

namespace {

using Modules::Advertising::AdvertisingManagerSwirlwell;
using Modules::Advertising::InactivityTimer;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::ObjectMap;
using Placement = Modules::General::Abstraction::AdPlacementType;
using Result = Modules::General::Abstraction::AdActionResultType;
using Box = Tarv::UI::SWIRLWELL::WindowWarningInterstitial;

// Adds the analytics recorder, message boxes and phone visibility to the common ad fixture. The
// platform starts as Android because there a return from the background goes through the warning
// box, while the iOS row of the background table gets its interstitial directly.
class AdvertisingManagerSwirlwellTest : public Testing::AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        // The component owns the recording together with the fixture, so keeping the shared
        // pointer lets a test read events without looking the object up again.
        recorder = Engine::GameObject::Create("Analytics")->AddComponent<Testing::RecordingAnalyticsStatic>()->recorder;
    }
    void TearDown() override {
        // The manager goes first, while the environment, the message boxes and the base fixture it
        // worked with still exist.
        manager.reset();
        Code::Env::Clear();
        Code::MessageBoxTemplates::Clear();
        // A test may end with a warning box open, which leaves time scale at 0. Without this line
        // the next test's scaled timers would stand still.
        Engine::Time::SetTimeScale(1.0f);
        AdManagerFixture::TearDown();
    }
    // Switches on the asset are set by the tests before this call. The timer's condition is
    // constantly true, so each frame without a touch counts as inactivity.
    void StartManager() {
        manager = AdvertisingManagerSwirlwell::Create();
        Start(*manager);
        manager->CreateInactivityTimer(System::Func<bool>([] { return true; }));
    }
    // An environment whose message boxes include the recording warning box.
    void MakeEnvironment() {
        // The path parts are set before the resources are added below, because the keys for the UI
        // config and the content library are computed from this object.
        auto config = std::make_shared<Code::GlobalConfig>();
        config->initialSceneName = "Main";
        config->configsResourcePathPrefix = "Configs/";
        config->uiConfigPath = "UI/UI";
        config->configsResourcePathPostfix = "Config";
        config->baseContentLibraryPath = "Content/Library";
        auto ui = std::make_shared<Code::UIConfig>();
        for (const std::string& path : Testing::RecordingMessageBoxes::RegisterTemplates()) ui->messageBoxes.emplace_back(path);
        // All three resources are in place before Env::Create runs, each under the path the config
        // itself returns, so the two sides cannot drift apart.
        Engine::Resources::Add(Code::GlobalConfig::kResourcePath, config);
        Engine::Resources::Add(config->GetUIConfigResourcePath(), ui);
        Engine::Resources::Add(config->GetContentLibraryPath(), std::make_shared<Code::ContentItemsLibrary>());
        Code::Env::Create(config);
    }
    // Lists the open warning boxes in stack order and skips boxes of other types; with no
    // environment the list is empty. The pointers are borrowed from the stack, so call this again
    // after stepping frames instead of keeping them.
    std::vector<Box*> Boxes() const {
        std::vector<Box*> boxes;
        if (Code::Env* env = Code::Env::Instance())
            for (Code::UIMessageBox* box : env->UI->Messages->Stack())
                if (auto* warning = dynamic_cast<Box*>(box)) boxes.push_back(warning);
        return boxes;
    }
    // Turns each event's data into JSON text, which makes key order part of the comparison as well
    // as the values.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> lines;
        for (const auto& sent : recorder->EventsNamed(name)) lines.push_back(sent.data.dump());
        return lines;
    }
    // "video_ads_available" events that said not_available.
    std::size_t NotAvailableSent() const {
        std::size_t count = 0;
        // The comparison yields a bool, so a matching event adds 1 and another result adds 0.
        for (const auto& sent : recorder->EventsNamed("video_ads_available")) count += sent.data["result"] == "not_available";
        return count;
    }
    // Leaves the application and comes back, with frames between as a phone delivers them.
    void Leave() {
        // The visibility change is queued until Flush delivers it, and the frame then lets the
        // manager act on the departure before the test goes on.
        Engine::Phone::SetVisible(false);
        Engine::Phone::Flush();
        StepFrames(1);
    }
    void Return() {
        // Stepping frames matters here because the interstitial for a return is requested on a
        // later scheduler pass and not inside the visibility callback.
        Engine::Phone::SetVisible(true);
        Engine::Phone::Flush();
        StepFrames(2);
    }

    std::shared_ptr<Testing::RecordingAnalytics> recorder;
    // Stays null in the test that lets a start-up queue build the service; resetting an empty
    // pointer in TearDown does nothing.
    std::shared_ptr<AdvertisingManagerSwirlwell> manager;
};

// Goes through the type registry and the start-up queue instead of calling Create, so it covers
// the registration that the other tests bypass.
TEST_F(AdvertisingManagerSwirlwellTest, TheRegisteredConstructorRunsTheGamesInitOnceAndTheClassInheritsItsQueuePlace) {
    // The lookup uses the dotted name as text, so renaming the class or its namespace without
    // updating the registration makes this null.
    const System::Type* type = System::Type::Find("Modules.Advertising.AdvertisingManagerSwirlwell");
    ASSERT_NE(type, nullptr);
    const auto* declaration = type->GetDeclaration<Modules::General::InitializationQueue::InitQueueService>();
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->Order(), 4);
    // Compares addresses, since a type is represented by one shared Type object.
    EXPECT_EQ(declaration->BindTo(), &System::TypeOf<Modules::General::Abstraction::IAdvertisingManager>());

    // Built and started by a start-up queue, as the configuration lists it.
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManagerSettings,
                                                       Modules::Advertising::AdvertisingManagerSettings>(Settings());
    Modules::General::InitializationQueue::InitializationQueue queue(Modules::General::Services::Container());
    bool completed = false;
    // The callback is attached before Apply, so a completion during Apply would be noticed too.
    queue.SetOnComplete(System::Action<>([&completed] { completed = true; }));
    queue.AddService<AdvertisingManagerSwirlwell>();
    queue.Apply();
    StepFrames(2);
    ASSERT_TRUE(completed);
    auto registered = Modules::General::Services::AdvertisingManager();
    ASSERT_NE(std::dynamic_pointer_cast<AdvertisingManagerSwirlwell>(registered), nullptr);

    // A static event with no manager argument: whatever reaches the recorder came through a
    // subscription. Had Init run twice, the list below would hold two equal lines and the
    // comparison would fail.
    Modules::Analytics::CommonEvents::SendAdAvailabilityCheck("net", AdModule::RewardedVideo, true, "shop", "");
    EXPECT_EQ(Sent("video_ads_available"),
              std::vector<std::string>{R"({"placement":"shop","result":"success","ad_type":"rewarded","connection":1})"})
        << "the game's Init subscribed exactly once";
}

// The expected strings fix the order placement, result, ad_type, connection, and then the caller's
// entries in the order they were added.
TEST_F(AdvertisingManagerSwirlwellTest, SenAnalyticsPutsItsFourEntriesFirstThenTheDataAndFlushesEachEvent) {
    StartManager();
    ObjectMap data = ObjectMap::object();
    data["network"] = "fakenet";
    data["revenue"] = 0.25;
    manager->SenAnalytics("video_ads_watch", "shop", "watched", "rewarded", data);
    // Changed between the two sends to show that connection is read for each event: the first line
    // carries 1, the second 0.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    manager->SenAnalytics("video_ads_available", "Background", "not_available", "interstitial");
    EXPECT_EQ(Sent("video_ads_watch"),
              std::vector<std::string>{
                  R"({"placement":"shop","result":"watched","ad_type":"rewarded","connection":1,"network":"fakenet","revenue":0.25})"});
    EXPECT_EQ(Sent("video_ads_available"),
              std::vector<std::string>{
                  R"({"placement":"Background","result":"not_available","ad_type":"interstitial","connection":0})"});
    // Two events and two flushes, so events are not held back to be sent in a batch.
    EXPECT_EQ(recorder->BufferFlushes(), 2);
    EXPECT_EQ(AdvertisingManagerSwirlwell::ModuleWord(AdModule::Banner), "banner");
    EXPECT_EQ(AdvertisingManagerSwirlwell::ModuleWord(AdModule::Interstitial), "interstitial");
    EXPECT_EQ(AdvertisingManagerSwirlwell::ModuleWord(AdModule::RewardedVideo), "rewarded");
    // A module without a word of its own falls back to "rewarded" instead of an empty string.
    EXPECT_EQ(AdvertisingManagerSwirlwell::ModuleWord(AdModule::None), "rewarded");
}

// Covers one rewarded video and one banner; only the full-screen ad may leave started and watch
// events.
TEST_F(AdvertisingManagerSwirlwellTest, AFullScreenAdReportsItsStartAndItsCloseWithTheAdsData) {
    asset->isNeedShowInterstitialAfterResult = true;
    StartManager();
    network->Rewarded().Load();
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", {});
    // The reward is given before the close, and the single watch event then carries the result
    // "watched".
    network->Rewarded().Reward();
    network->Rewarded().Close();
    network->Banner().Load();
    // The test makes no banner request of its own; the load is enough to bring it up. The
    // assertion makes sure there really was a banner that could have been reported.
    ASSERT_TRUE(network->Banner().OnScreen());
    manager->TryHideAdByModule(AdModule::Banner, {});

    const auto started = recorder->EventsNamed("video_ads_started");
    ASSERT_EQ(started.size(), 1u) << "nothing for the banner";
    EXPECT_EQ(started[0].data["placement"], "shop");
    EXPECT_EQ(started[0].data["result"], "start");
    EXPECT_EQ(started[0].data["ad_type"], "rewarded");
    EXPECT_EQ(started[0].data["network"], "fakenet");
    const auto watched = recorder->EventsNamed("video_ads_watch");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].data["result"], "watched");
    // Only the presence of this key is checked, so its value is free to change with the ad data.
    EXPECT_TRUE(watched[0].data.contains("creo_id"));
}

// Both routes answer Success, so the answer alone cannot tell a real ad from a skipped one. The
// number of placements the network was asked for makes the difference.
TEST_F(AdvertisingManagerSwirlwellTest, ACheatBuildWithoutEnableAdsAnswersSuccessAtOnceWithoutAnAd) {
    StartManager();
    network->Rewarded().Load();
    struct Case {
        const char* name;
        bool console;
        bool cheatBuild;
        bool enableAds;
        bool shown;
    };
    // Only the third row suppresses the ad: a controller exists, it says cheat build, and
    // EnableAds is absent. Changing any one of these brings the ad back.
    const Case cases[] = {
        {"no console", false, false, false, true},
        {"console, not a cheat build", true, false, false, true},
        {"cheat build", true, true, false, false},
        {"cheat build with EnableAds", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* object = nullptr;
        if (c.console) {
            object = Engine::GameObject::Create("Cheats");
            auto* cheats = object->AddComponent<Testing::FakeCheatController>();
            cheats->cheatBuild = c.cheatBuild;
            if (c.enableAds) cheats->cheats.insert(Tarv::CONSOLE::Cheat::EnableAds);
        }
        // The network is shared by the rows, so the video is made available again after a row that
        // has shown it.
        network->Rewarded().IsVideoAvailable(true);
        // Shown placements add up over the rows, so each row compares with its own starting count.
        const std::size_t before = network->Rewarded().ShownPlacements().size();
        Answers answers;
        manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(answers));
        const bool shown = network->Rewarded().ShownPlacements().size() > before;
        if (shown) {
            network->Rewarded().Reward();
            network->Rewarded().Close();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(answers, Answers{Result::Success});
        // The controller must be gone before the next row, which creates its own with different
        // settings.
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
    }
}

// Follows the whole path: inactivity, warning box with time stopped, the player's button, a
// deferred request, the ad, and its close, which frees the manager and restarts the timer.
TEST_F(AdvertisingManagerSwirlwellTest, TheInactivityWarningLeadsToOneInterstitialAndClearsItsStateWhateverTheAnswer) {
    asset->isNeedShowInactivityInterstitial = true;
    asset->delayBetweenInactivityInterstitials = 1.0f;
    MakeEnvironment();
    StartManager();

    // At 60 frames a second, 70 frames are about 1.17 s. The 1 s limit passes once, and the
    // restarted timer then reads about 0.17 s, hence the 0.2 bound below.
    StepFrames(70);
    EXPECT_EQ(Sent("video_ads_available").size(), 1u) << "no interstitial loaded: reported, and the timer restarts";
    EXPECT_LT(InactivityTimer::InstanceIfExist()->InactivityTime(), 0.2f);

    network->Interstitial().Load();
    StepFrames(70);
    ASSERT_EQ(Boxes().size(), 1u);
    // Stays true from the opening of the box until the interstitial closes, so a repeated trigger
    // counts as handled and does not stack a second box.
    EXPECT_TRUE(manager->ForceShowInactivityInterstitial());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Boxes()[0]->placement, "inactivity");
    StepFrames(5);
    EXPECT_EQ(Boxes().size(), 1u) << "a second trigger while the box is open opens nothing";

    // Time runs again inside this call, but the ad is requested a frame later, so the checks
    // before and after StepFrames(1) see different states.
    Boxes()[0]->ShowAds();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(network->Interstitial().ShownPlacements().empty()) << "asked on the next scheduler turn";
    StepFrames(1);
    EXPECT_EQ(network->Interstitial().ShownPlacements(), std::vector<std::string>{Placement::Inactivity});
    EXPECT_TRUE(manager->IsWarningPending()) << "the request is pending";
    StepFrames(3);
    EXPECT_TRUE(Boxes().empty());
    // The close, not the button, ends the pending state on the inactivity path. The timer is reset
    // in the same call, which is why it reads exactly 0 without another frame.
    network->Interstitial().Close();
    EXPECT_FALSE(manager->IsWarningPending());
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial());
    EXPECT_EQ(InactivityTimer::InstanceIfExist()->InactivityTime(), 0.0f);
}

// Guards against a box that disappears without ShowAds: time must not stay stopped, the pending
// state must not block later warnings, and no ad may be requested.
TEST_F(AdvertisingManagerSwirlwellTest, AWarningBoxClosedOtherThanByItsButtonRestoresTimeAndFreesTheManager) {
    asset->isNeedShowInactivityInterstitial = true;
    asset->delayBetweenInactivityInterstitials = 1.0f;
    MakeEnvironment();
    StartManager();
    network->Interstitial().Load();
    StepFrames(70);
    ASSERT_EQ(Boxes().size(), 1u);

    Code::Env::Instance()->UI->Messages->CloseAll();
    StepFrames(1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager->IsWarningPending());
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial());
    EXPECT_TRUE(network->Interstitial().ShownPlacements().empty());

    // Counting began again after the box went away, so another 1.17 s passes the 1 s limit and
    // opens a new one.
    StepFrames(70);
    EXPECT_EQ(Boxes().size(), 1u) << "a later inactivity opens a box again";
}

TEST_F(AdvertisingManagerSwirlwellTest, OfflineTheInactivityRuleSendsOneNoInternetReportPerMinute) {
    asset->isNeedShowInactivityInterstitial = true;
    asset->delayBetweenInactivityInterstitials = 1.0f;
    StartManager();
    network->Interstitial().Load();
    // Goes offline after the load, so the missing connection is the reason for the report and not
    // a missing ad.
    SetOnline(false);
    // Two seconds, twice the inactivity limit, yet still well inside the minute in which only one
    // report is sent.
    StepFrames(120);
    EXPECT_EQ(availabilityReports, std::vector<std::string>{"Interstitial Inactivity false"});
    EXPECT_EQ(Sent("video_ads_available").size(), 1u);
}

// Each row leaves and returns once with a new environment, network and manager, then compares
// boxes, reports, the delay and the placements shown.
TEST_F(AdvertisingManagerSwirlwellTest, TheReturnFromTheBackgroundFollowsItsTable) {
    struct Case {
        const char* name;
        bool flag;  // isNeedShowInterstitialAfterBackground
        bool online;
        bool loaded;
        bool billboardClicked;
        bool android;
        int boxes;
        std::size_t notAvailableReports;  // "video_ads_available" Background not_available
        bool delayRestarted;
        std::vector<std::string> shown;
    };
    // With an ad loaded, Android opens a box and shows nothing yet, while the other platform shows
    // the ad directly. A billboard click suppresses both and restarts the delay; a missing ad or
    // connection gives one report instead.
    const Case cases[] = {
        {"switched off", false, true, true, false, true, 0, 0, false, {}},
        {"loaded", true, true, true, false, true, 1, 0, false, {}},
        {"after a billboard click", true, true, true, true, true, 0, 0, true, {}},
        {"not loaded", true, true, false, false, true, 0, 1, false, {}},
        {"offline: the no-internet report", true, false, true, false, true, 0, 1, false, {}},
        {"another platform", true, true, true, false, false, 0, 0, false, {Placement::Background}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's environment, whose open boxes would otherwise be counted in
        // this one.
        Code::Env::Clear();
        MakeEnvironment();
        recorder->Clear();
        asset->isNeedShowInterstitialAfterBackground = c.flag;
        Engine::Application::SetPlatform(c.android ? Engine::RuntimePlatform::Android : Engine::RuntimePlatform::Ios);
        // Replaced before StartManager, because the manager is started with whatever network the
        // fixture holds at that moment.
        network = std::make_shared<Testing::FakeAdNetworkService>("net");
        SetOnline(true);
        StartManager();
        Engine::GameObject* billboardObject = Engine::GameObject::Create("Billboards");
        auto* billboards = billboardObject->AddComponent<Code::BillboardService>();
        billboards->InitializeInstance();
        billboards->BillboardVideoClicked = c.billboardClicked;
        if (c.loaded) network->Interstitial().Load();
        // Connection is lost only after start and load, so the offline row differs from the loaded
        // row in nothing but the connection.
        SetOnline(c.online);

        Leave();
        Return();
        EXPECT_EQ(static_cast<int>(Boxes().size()), c.boxes);
        EXPECT_EQ(NotAvailableSent(), c.notAvailableReports);
        EXPECT_EQ(!manager->IsInterstitialDelayEnded(), c.delayRestarted);
        if (c.billboardClicked) {
            // The click is used up by one return, so it excuses a single interstitial and not the
            // following ones.
            EXPECT_FALSE(billboards->BillboardVideoClicked);
        }
        EXPECT_EQ(network->Interstitial().ShownPlacements(), c.shown);
        if (c.boxes == 1) {
            Boxes()[0]->ShowAds();
            // Unlike the inactivity path, the background path does not stay pending until the ad
            // closes.
            EXPECT_FALSE(manager->IsWarningPending()) << "idle as soon as the player chooses";
            StepFrames(1);
            EXPECT_EQ(network->Interstitial().ShownPlacements(), std::vector<std::string>{Placement::Background});
            network->Interstitial().Close();
        }
        // Needed for the row whose ad was shown without a box and is still on screen here.
        if (network->Interstitial().OnScreen()) network->Interstitial().Close();
        Engine::Object::DestroyImmediate(billboardObject);
        manager.reset();
    }
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

TEST_F(AdvertisingManagerSwirlwellTest, LeavingAndComingBackWithinTenSecondsWithoutAnInterstitialReportsOnce) {
    asset->isNeedShowInterstitialAfterBackground = true;
    StartManager();
    Leave();
    Return();
    EXPECT_EQ(NotAvailableSent(), 1u);
    // The window opens at the first departure. The second departure comes 1 + 2 + 540 = 543 frames
    // later, about 9.05 s, which is still inside ten seconds.
    StepFrames(9 * 60);
    Leave();
    Return();
    EXPECT_EQ(NotAvailableSent(), 1u) << "the window is still open";
    StepFrames(60);
    // Now 606 frames, 10.1 s, after the first departure. The new report is already there before
    // Return, so it is sent on leaving.
    Leave();
    EXPECT_EQ(NotAvailableSent(), 2u) << "a new window";
}

}  // namespace

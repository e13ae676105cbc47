/*
 * Runs the simulated ad service from its settings up to the advertising manager. The settings
 * decide which modules the service makes; once initialized, a module loads for a simulated delay,
 * becomes available, shows its ad on the editor canvas and loads again after the hide. Early tests
 * look at the service alone, later ones record a module's events or go through the manager. The
 * canvas template, the shared settings asset and the SimulatedAds switch are global, so tests set
 * them up and put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/core/contracts/IEventAds.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/AdvertisingManager.h"
#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/IInterstitial.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"
#include "services/ads_analytics/ad_simulator/EditorAdvertisingServiceImplementor.h"
#include "services/ads_analytics/ad_simulator/SimulatedAds.h"
#include "tests/support/AdManagerFixture.h"

namespace {

using namespace Modules::Advertising;
using Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using Status = Modules::General::ServicesInitialization::InitializationStatus;

// Builds settings in memory, so a test can choose its modules without touching the shared asset.
std::shared_ptr<AdvertisingEditorSettings> SettingsWith(AdModule modules) {
    auto settings = std::make_shared<AdvertisingEditorSettings>();
    settings->supportedModules = modules;
    return settings;
}

std::vector<AdModule> ModulesOf(const EditorAdvertisingServiceImplementor& service) {
    std::vector<AdModule> modules;
    for (const auto& module : service.SupportedAdsModules())
        modules.push_back(dynamic_cast<const EventAdsImplementor&>(*module).AdModule());
    return modules;
}

// The framework's manager as its subclasses make it.
class Manager : public AdvertisingManager {
public:
    static std::shared_ptr<Manager> Make() { return std::shared_ptr<Manager>(new Manager()); }
};

class EditorAdvertisingServiceTest : public Testing::AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        // Shows need this template: without it a module answers a show with Error, as one test
        // below checks by removing it.
        AdvertisingEditorCanvas::RegisterTemplates();
    }
    void TearDown() override {
        // The switch is static. Left on, it would make the service report itself as supported in
        // later tests that expect the opposite.
        SimulatedAds::Enable(false);
        AdManagerFixture::TearDown();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }
    // The pool thread's start reaches the main thread within a few frames; the first response
    // a second later.
    void StepUntil(const std::function<bool()>& done) {
        // The limit is 200 rounds, or 10 s of game time. The real sleep of a millisecond is needed
        // because stepping frames does not wait for the pool thread, which could otherwise get no
        // chance to run before the rounds are used up.
        for (int i = 0; i < 200 && !done(); ++i) {
            StepFrames(1, 0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(EditorAdvertisingServiceTest, ModulesFollowTheGivenSettingsInBannerInterstitialVideoOrder) {
    struct Case {
        AdModule mask;
        std::vector<AdModule> modules;
    };
    // The first mask names the modules in reverse, but or-ing flags keeps no order, so the banner,
    // interstitial, video order has to come from the settings. An empty mask gives a service
    // without modules.
    const Case cases[] = {
        {AdModule::RewardedVideo | AdModule::Interstitial | AdModule::Banner,
         {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}},
        {AdModule::Interstitial, {AdModule::Interstitial}},
        {AdModule::RewardedVideo | AdModule::Banner, {AdModule::Banner, AdModule::RewardedVideo}},
        {AdModule::None, {}},
    };
    // The shared asset's mask must not leak into a service made over other settings.
    AdvertisingEditorSettings::Instance()->supportedModules = AdModule::Banner;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mask));
        auto settings = SettingsWith(c.mask);
        EXPECT_EQ(settings->SupportedModules(), c.modules);
        EditorAdvertisingServiceImplementor service(settings);
        EXPECT_EQ(ModulesOf(service), c.modules);
    }
    // Drops the shared asset changed above, so that later tests do not see the Banner mask.
    AdvertisingEditorSettings::ResetCache();
}

TEST_F(EditorAdvertisingServiceTest, SupportedOnlyWithSimulatedAdsAndStartedOnTheMainThread) {
    EditorAdvertisingServiceImplementor service(SettingsWith(AdModule::Interstitial));
    EXPECT_EQ(service.ServiceName(), "editor");
    EXPECT_TRUE(service.IsAsyncInitializationEnabled());
    EXPECT_FALSE(service.IsSupportedByCurrentPlatform());
    // The same service object changes its answer, so support is looked up at each call and not
    // fixed when the service is made.
    SimulatedAds::Enable(true);
    EXPECT_TRUE(service.IsSupportedByCurrentPlatform());

    std::vector<Status> reports;
    System::Delegate<void(Modules::General::ServicesInitialization::IInitializable*, Status)> onStart(
        [&](Modules::General::ServicesInitialization::IInitializable*, Status s) { reports.push_back(s); });
    service.OnServiceInitialized().Add(onStart);
    std::thread pool([&] { service.Initialize(); });
    // After the join Initialize has surely returned, so an empty list proves that the report was
    // not made on the pool thread. It arrives with the next frame stepped on the main thread.
    pool.join();
    EXPECT_TRUE(reports.empty());
    StepFrames(1);
    EXPECT_EQ(reports, std::vector<Status>{Status::Success});
}

// Every event of the interstitial module as a line.
struct InterstitialLog {
    // The delegates below have default initializers, which run before this body, so they are ready
    // to be added here.
    explicit InterstitialLog(IEventAds& module) : module_(module) {
        module.OnAdRespond().Add(respond_);
        module.OnAdShow().Add(show_);
        module.OnAdStarted().Add(started_);
        module.OnAdHide().Add(hide_);
    }
    // Unsubscribes through the stored reference, so the module must still be alive. The tests
    // declare the log after the service, which makes it go first.
    ~InterstitialLog() {
        module_.OnAdRespond().Remove(respond_);
        module_.OnAdShow().Remove(show_);
        module_.OnAdStarted().Remove(started_);
        module_.OnAdHide().Remove(hide_);
    }

    std::vector<std::string> lines;

private:
    using S = IEventAds::Service;
    IEventAds& module_;
    // The number kept is the response delay in whole seconds, which lets a test tell the first
    // load from a reload.
    System::Delegate<void(S, AdModule, int, Result, std::string, std::string)> respond_{
        [this](S, AdModule, int delay, Result r, std::string, std::string) {
            lines.push_back(fmt::format("respond {} {}", delay, ToString(r)));
        }};
    System::Delegate<void(S, AdModule, Result, int, std::string, std::string)> show_{
        [this](S, AdModule, Result r, int, std::string, std::string) { lines.push_back(fmt::format("show {}", ToString(r))); }};
    System::Delegate<void(S, AdModule, Result, int, std::string, std::string, Modules::General::Abstraction::ObjectMap)>
        started_{[this](S, AdModule, Result, int, std::string, std::string placement,
                        Modules::General::Abstraction::ObjectMap) { lines.push_back("started " + placement); }};
    // The last string tells how the ad ended, "watched" or "canceled", and is logged next to the
    // result.
    System::Delegate<void(S, AdModule, Result, std::string, std::string, std::string, std::string,
                          Modules::General::Abstraction::ObjectMap)>
        hide_{[this](S, AdModule, Result r, std::string, std::string, std::string, std::string result,
                     Modules::General::Abstraction::ObjectMap) {
            lines.push_back(fmt::format("hide {} {}", ToString(r), result));
        }};
};

TEST_F(EditorAdvertisingServiceTest, TheInterstitialCyclesLoadingReadyShowingAndReloads) {
    struct Case {
        const char* name;
        double watchSeconds;
        const char* hide;
    };
    // Both cases stay past 5 s, when an interstitial's close button appears. 6 s ends before the
    // ad's 15 s and is a skip; 15.5 s ends after them.
    const Case cases[] = {{"closed early", 6, "hide Skip canceled"}, {"watched", 15.5, "hide Success watched"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service per case starts the delays over, so both logs begin with a delay of 1.
        EditorAdvertisingServiceImplementor service(SettingsWith(AdModule::Interstitial));
        auto& module = *service.SupportedAdsModules().front();
        auto& interstitial = dynamic_cast<IInterstitial&>(module);
        InterstitialLog log(module);
        service.Initialize();
        StepFrames(1, 0.1f);
        // With the frame above this makes 0.9 s, just short of the first delay of 1 s. The 0.3 s
        // that follow bring it to 1.2 s.
        StepSeconds(0.8);
        EXPECT_FALSE(interstitial.IsInterstitialAvailable());
        StepSeconds(0.3);
        EXPECT_TRUE(interstitial.IsInterstitialAvailable());

        interstitial.ShowInterstitial("after_result");
        StepFrames(1, 0.1f);
        EXPECT_FALSE(interstitial.IsInterstitialAvailable());
        StepSeconds(c.watchSeconds);
        AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::Prefab().Live();
        ASSERT_NE(canvas, nullptr);
        canvas->closeButton->onClick.Invoke();
        StepFrames(1, 0.1f);
        // The reload takes 2 s after the close: 0.1 + 1.8 = 1.9 s is still too early, and another
        // 0.3 s is enough.
        StepSeconds(1.8);
        EXPECT_FALSE(interstitial.IsInterstitialAvailable());
        StepSeconds(0.3);
        EXPECT_TRUE(interstitial.IsInterstitialAvailable());
        // The order matters: started comes before the show's own answer, and the second response
        // can only follow the hide that triggered the reload.
        EXPECT_EQ(log.lines, (std::vector<std::string>{"respond 1 Success", "started after_result", "show Success",
                                                       c.hide, "respond 2 Success"}));
    }
}

TEST_F(EditorAdvertisingServiceTest, WithoutTheCanvasTemplateAShowIsLoggedAndAnsweredError) {
    // Undoes what SetUp registered. The next test's SetUp registers the template again, so nothing
    // has to be restored here.
    Engine::Templates::Unregister(AdvertisingEditorCanvas::kTemplatePath);
    EditorAdvertisingServiceImplementor service(SettingsWith(AdModule::Interstitial));
    auto& module = *service.SupportedAdsModules().front();
    InterstitialLog log(module);
    service.Initialize();
    StepSeconds(1.2);
    dynamic_cast<IInterstitial&>(module).ShowInterstitial("after_result");
    StepFrames(1, 0.1f);
    // There is no started and no hide line, since no ad ever opened. The module therefore keeps
    // its loaded ad and needs no second response.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"respond 1 Success", "show Error"}));
    EXPECT_TRUE(dynamic_cast<IInterstitial&>(module).IsInterstitialAvailable()) << "nothing was shown";
    // The local log hides the fixture's log function, hence the explicit this.
    EXPECT_TRUE(this->log().ContainsError("AdvertisingEditorCanvas"));
}

TEST_F(EditorAdvertisingServiceTest, TheManagerPaysARewardedVideoWatchedToItsEnd) {
    struct Case {
        const char* name;
        double watchSeconds;
        bool escape;
        Result answer;
    };
    // Escape after 3 s is answered as Success although the video is far from its end: the canvas
    // treats the hot key as a full watch.
    const Case cases[] = {
        {"closed before its end", 3, false, Result::Skip},
        {"watched to its end", 15.5, false, Result::Success},
        {"Escape", 3, true, Result::Success},
    };
    // Turned on before the manager starts, because the service calls itself supported only while
    // the switch is on.
    SimulatedAds::Enable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = std::make_shared<EditorAdvertisingServiceImplementor>(SettingsWith(AdModule::RewardedVideo));
        auto manager = Manager::Make();
        manager->Initialize({editor}, facts, {abData}, {}, {});
        // Waits for a condition and not a fixed time, as the start passes through a pool thread
        // whose timing varies.
        StepUntil([&] { return manager->IsVideoAvailable(AdModule::RewardedVideo); });

        Answers answers;
        manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(answers));
        StepSeconds(c.watchSeconds);
        // The module reports a successful show at once, but the manager holds back its answer
        // until the ad is hidden, so a reward cannot be given while the video still runs.
        EXPECT_TRUE(answers.empty());
        AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::Prefab().Live();
        ASSERT_NE(canvas, nullptr);
        if (c.escape) {
            Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
            StepFrames(1, 0.1f);
            Engine::Input::SimulateKeyUp(Engine::KeyCode::Escape);
        } else {
            canvas->closeButton->onClick.Invoke();
        }
        StepSeconds(0.5);
        // Comparing the whole list also proves that the show and the hide together produce one
        // answer, not two.
        EXPECT_EQ(answers, Answers{c.answer});
        EXPECT_FALSE(manager->IsFullScreenAdShowing());
    }
}

}  // namespace

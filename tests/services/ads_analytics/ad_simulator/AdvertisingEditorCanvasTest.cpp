/*
 * Plays simulated full-screen ads on the editor canvas and checks what closing them reports. A
 * show is answered through its own callback, while the close comes later through the static
 * OnEditorAdHide event; the fixture collects them separately in shows and hides. Templates must be
 * registered before the prefab can give a canvas. Time moves in steps of 0.1 s, and the ads use
 * default settings, which run for 15 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Advertising;
using Module = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;

class AdvertisingEditorCanvasTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdvertisingEditorCanvas::RegisterTemplates();
        AdvertisingEditorCanvas::OnEditorAdHide().Add(onHide_);
        canvas = AdvertisingEditorCanvas::Prefab().Instance();
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler captures this. Left
        // subscribed, it would write into a destroyed object at the next hide.
        AdvertisingEditorCanvas::OnEditorAdHide().Remove(onHide_);
        EngineFixture::TearDown();
    }

    // Keeps just the result and the ad identifier of the answer, joined as in "Success
    // adIdentifier". The two ad kinds take different settings types, hence the two calls.
    void Show(Module module) {
        auto answer = [this](Result result, int, std::string, std::string adId) {
            shows.push_back(std::string(ToString(result)) + " " + adId);
        };
        if (module == Module::Interstitial)
            canvas->ShowInterstitial("after_result", VideoSettings(), InterstitialSettings(), answer);
        else
            canvas->ShowRewardedVideo("shop", VideoSettings(), RewardedVideoSettings(), answer);
    }
    // Rounds to whole steps, so 4.9 s is 49 steps even if the product falls slightly below 49.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }
    // The key is released again so that the next press counts as a new one and the key does not
    // stay down for later cases.
    void PressEscape() {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
        StepFrames(1, 0.1f);
        Engine::Input::SimulateKeyUp(Engine::KeyCode::Escape);
        StepFrames(1, 0.1f);
    }
    void ClickClose() {
        // Invokes the click handler directly, so it works whether or not the button is shown yet.
        // Tests that care about visibility ask IsCloseButtonShown.
        canvas->closeButton->onClick.Invoke();
        StepFrames(1, 0.1f);
    }

    AdvertisingEditorCanvas* canvas = nullptr;
    std::vector<std::string> shows;
    std::vector<std::pair<Module, Result>> hides;

private:
    // Kept as a member because Remove needs the same delegate that Add was given.
    System::Delegate<void(Module, Result)> onHide_{[this](Module m, Result r) { hides.emplace_back(m, r); }};
};

// One way of closing an ad: seconds is how long it runs first, escape picks the hot key over the
// close button, and result is what the hide event must carry.
struct CloseCase {
    const char* name;
    Module module;
    double seconds;
    bool escape;
    Result result;
};

TEST_F(AdvertisingEditorCanvasTest, ACloseBeforeTheDurationSkipsAndAfterItSucceeds) {
    const CloseCase cases[] = {
        {"interstitial after its close button, before 15 s", Module::Interstitial, 6, false, Result::Skip},
        {"interstitial after 15 s", Module::Interstitial, 15.1, false, Result::Success},
        {"rewarded video at once", Module::RewardedVideo, 0.5, false, Result::Skip},
        {"rewarded video after 15 s", Module::RewardedVideo, 15.5, false, Result::Success},
        {"Escape on an interstitial", Module::Interstitial, 1, true, Result::Success},
        {"Escape on a rewarded video", Module::RewardedVideo, 1, true, Result::Success},
    };
    // The cases share one canvas, so each also checks that the previous close left it ready for
    // another ad.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        hides.clear();
        shows.clear();
        Show(c.module);
        EXPECT_TRUE(shows.empty());  // answered on the next scheduler turn
        StepSeconds(c.seconds);
        // Success here means that the ad was shown. Whether it was watched to its end is told by
        // the hide event alone.
        EXPECT_EQ(shows, std::vector<std::string>{"Success adIdentifier"});
        ASSERT_TRUE(canvas->IsFullScreenAdShowing());
        if (c.escape)
            PressEscape();
        else
            ClickClose();
        EXPECT_FALSE(canvas->IsFullScreenAdShowing());
        ASSERT_EQ(hides.size(), 1u);
        EXPECT_EQ(hides[0].first, c.module);
        EXPECT_EQ(hides[0].second, c.result);
    }
}

TEST_F(AdvertisingEditorCanvasTest, TheInterstitialsCloseButtonAppearsAfterFiveSecondsTheVideosAtOnce) {
    Show(Module::Interstitial);
    // 49 steps stay just under 5 s, and two more reach 5.1 s.
    StepSeconds(4.9);
    EXPECT_FALSE(canvas->IsCloseButtonShown());
    StepSeconds(0.2);
    EXPECT_TRUE(canvas->IsCloseButtonShown());
    ClickClose();

    Show(Module::RewardedVideo);
    EXPECT_TRUE(canvas->IsCloseButtonShown());
    StepSeconds(10);  // the interstitial's button timer does not reach the video
    EXPECT_TRUE(canvas->IsCloseButtonShown());
}

TEST_F(AdvertisingEditorCanvasTest, TheCloseButtonStillClosesTheAdAfterAHotKeyClose) {
    Show(Module::RewardedVideo);
    StepSeconds(1);
    PressEscape();
    ASSERT_EQ(hides.size(), 1u);
    // The second ad must close with exactly one new hide event: none would mean the hot key close
    // had disconnected the button, two that its handler had been added twice.
    Show(Module::RewardedVideo);
    StepSeconds(1);
    ClickClose();
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_EQ(hides[1].second, Result::Skip);
    EXPECT_FALSE(canvas->IsFullScreenAdShowing());
}

TEST_F(AdvertisingEditorCanvasTest, TheTimerTextShowsTheRemainingSecondsRoundedUp) {
    Show(Module::RewardedVideo);
    // Worked through for 15 s: 14.5 s left shows 15, 0.5 s left shows 1, and at 15.5 s the text
    // stays at 0 and does not go negative.
    StepSeconds(0.5);
    EXPECT_EQ(canvas->timerText->text(), "15");
    StepSeconds(14.0);
    EXPECT_EQ(canvas->timerText->text(), "1");
    StepSeconds(1.0);
    EXPECT_EQ(canvas->timerText->text(), "0");
}

TEST_F(AdvertisingEditorCanvasTest, AnotherModuleIsRefusedWithAnError) {
    // None is not a full-screen module, so the call must log an error and raise no hide event.
    canvas->HideAdView(Module::None, Result::Success);
    StepFrames(1);
    EXPECT_TRUE(hides.empty());
    EXPECT_GT(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AdvertisingEditorCanvasTest, ADestroyedCanvasIsMadeAgain) {
    // The canvas pointer must not be used after this. TearDown touches only the static event, so
    // it does not need the old canvas.
    Engine::Object::Destroy(canvas->gameObject());
    StepFrames(1);
    AdvertisingEditorCanvas* again = AdvertisingEditorCanvas::Prefab().Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsFullScreenAdShowing());
}

}  // namespace

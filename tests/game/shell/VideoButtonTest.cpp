/*
 * Checks what a VideoButton shows and what a tap on it does, depending on video availability,
 * network, balance flags and a free reward. Make builds the button by hand, a fake advertising
 * manager says whether a video is available, and a recording sender catches the events of taps
 * that found none. Shown packs the visible state into a short string such as SC7, so a test
 * compares strings between stepped frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/java/Phone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/locator/Services.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/IAdAvailabilitySender.h"
#include "game/shell/Spinner.h"
#include "game/shell/VideoButton.h"
#include "runtime/Type.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/RecordingAdAvailabilitySender.h"

namespace VideoButtonTests {

// Has a named namespace so that the macros below can refer to it from global scope.
class ButtonAds : public Testing::FakeAdvertisingManager {};

}  // namespace VideoButtonTests

CREAMLINE_DECLARE_TYPE(VideoButtonTests::ButtonAds);
CREAMLINE_TYPE(VideoButtonTests::ButtonAds, "VideoButtonTests.ButtonAds") {
    // Tells the runtime type system which interface the class serves; WithManager registers it
    // under that interface.
    b.Implements<Modules::General::Abstraction::IAdvertisingManager>();
}

namespace {

using Modules::General::Abstraction::AdModule;
using VideoButtonTests::ButtonAds;

class VideoButtonTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the handler is first asked for, so that it starts out online.
        Engine::Phone::SetNetwork(Engine::PhoneNetwork::WiFi);
        Modules::Networking::ReachabilityHandler::Instance();
        sender = std::make_shared<Testing::RecordingAdAvailabilitySender>();
        Code::IAdAvailabilitySender::Install(sender);
    }
    void TearDown() override {
        Code::IAdAvailabilitySender::Install(nullptr);
        Code::BalanceDataProvider::Clear();
        Modules::General::Services::Reset();
        EngineFixture::TearDown();
    }

    // Left to each test, because having no manager at all is one of the cases.
    void WithManager() {
        ads = std::make_shared<ButtonAds>();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                           ButtonAds>(ads);
    }
    void Balance(bool spinnerAlways, bool needCountdown) {
        auto data = std::make_shared<Code::BalanceData>();
        data->watchAdSpinnerAlways = spinnerAlways;
        data->watchAdNeedCountdown = needCountdown;
        Code::BalanceDataProvider::Create(data);
    }
    // Stores raw pointers to the parts of the button made last, and Shown and the presses work on
    // those. Init is left to the caller, once the refs are wired.
    Code::VideoButton* Make() {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("video");
        button = go->AddComponent<Engine::Button>();
        auto* spinnerObject = Engine::GameObject::Create("spinner", go->transform());
        spinner = spinnerObject->AddComponent<Code::Spinner>();
        auto* counterObject = Engine::GameObject::Create("counter", go->transform());
        counter = counterObject->AddComponent<Engine::Text>();
        auto* iconObject = Engine::GameObject::Create("icon", go->transform());
        icon = iconObject->AddComponent<Engine::Image>();
        auto* contentObject = Engine::GameObject::CreateWith<Engine::RectTransform>("content", go->transform());
        content = static_cast<Engine::RectTransform*>(contentObject->transform());
        auto* video = go->AddComponent<Code::VideoButton>();
        video->buttonSelf = Engine::Ref<Engine::Button>(button);
        video->spinner = Engine::Ref<Code::Spinner>(spinner);
        video->counter = Engine::Ref<Engine::Text>(counter);
        video->videoIcon = Engine::Ref<Engine::Image>(icon);
        video->content = Engine::Ref<Engine::RectTransform>(content);
        video->contentPositionWithoutIcon = {5, 6};
        video->contentSizeDeltaWithoutIcon = {50, 60};
        return video;
    }
    // "S" spinner, "C<text>" counter, "I" icon, "+" interactable.
    std::string Shown() const {
        std::string s;
        if (spinner->gameObject()->activeSelf()) s += "S";
        // The text is added only for an active counter: SC7 is a counter at 7, SC one that is
        // active but still empty.
        if (counter->gameObject()->activeSelf()) s += "C" + counter->text();
        if (icon->gameObject()->activeSelf()) s += "I";
        if (button->interactable()) s += "+";
        return s;
    }

    std::shared_ptr<ButtonAds> ads;
    std::shared_ptr<Testing::RecordingAdAvailabilitySender> sender;
    Engine::Button* button = nullptr;
    Code::Spinner* spinner = nullptr;
    Engine::Text* counter = nullptr;
    Engine::Image* icon = nullptr;
    Engine::RectTransform* content = nullptr;
};

// The number is 8 s minus the elapsed time, rounded down: 7 after 0.5 s, 0 after 7.5 s. At 8 s the
// counter goes and the spinner stays. Init leaves the button pressable until the first frame finds
// no video.
TEST_F(VideoButtonTest, TheCounterRunsFromSevenToZeroAndHidesFromEightSeconds) {
    WithManager();
    Balance(true, true);
    Code::VideoButton* video = Make();
    video->Init(AdModule::RewardedVideo, "shop", nullptr);
    EXPECT_EQ(Shown(), "SC+");
    StepFrames(1, 0.5f);
    EXPECT_EQ(Shown(), "SC7");
    StepFrames(14, 0.5f);
    EXPECT_EQ(Shown(), "SC0") << "7.5 s";
    StepFrames(1, 0.5f);
    EXPECT_EQ(Shown(), "S") << "8 s";

    ads->SetAvailable(AdModule::RewardedVideo, true);
    StepFrames(1);
    EXPECT_EQ(Shown(), "I+");
}

// Init leaves the button pressable in each row, and the first frame takes that away where no video
// can be shown. With the spinner flag off, an unavailable video shows the icon instead; a free
// reward needs neither network nor video.
TEST_F(VideoButtonTest, FrameStatesFollowTheBalanceFlagsNetworkAndFreeReward) {
    const struct {
        const char* name;
        bool manager;
        bool available;
        bool network;
        bool freeReward;
        bool spinnerAlways;
        bool needCountdown;
        const char* atInit;
        const char* nextFrame;
    } cases[] = {
        {"unavailable", true, false, true, false, true, true, "SC+", "SC7"},
        {"available", true, true, true, false, true, true, "I+", "I+"},
        {"no spinner", true, false, true, false, false, true, "+", "I"},
        {"no countdown", true, false, true, false, true, false, "S+", "S"},
        {"no network", true, true, false, false, true, true, "SC+", "SC7"},
        {"free reward offline", true, false, false, true, true, true, "I+", "I+"},
        {"no manager", false, false, true, false, true, true, "SC+", "SC7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the manager of the previous row; ads is reset as well, so the check below sees
        // this row's manager or none.
        Modules::General::Services::Reset();
        ads.reset();
        if (c.manager) WithManager();
        if (ads) ads->SetAvailable(AdModule::RewardedVideo, c.available);
        Engine::Phone::SetNetwork(c.network ? Engine::PhoneNetwork::WiFi : Engine::PhoneNetwork::None);
        // The network change has to be handled before Init, whose first state already depends on
        // it.
        Engine::Phone::Flush();
        Balance(c.spinnerAlways, c.needCountdown);
        Code::VideoButton* video = Make();
        // Set before Init, because the state expected right after Init depends on it.
        video->IsFreeRewardAvailable = c.freeReward;
        video->Init(AdModule::RewardedVideo, "shop", nullptr);
        EXPECT_EQ(Shown(), c.atInit);
        StepFrames(1);
        EXPECT_EQ(Shown(), c.nextFrame);
        if (c.freeReward) {
            EXPECT_EQ(content->anchoredPosition(), Engine::Vector2(5, 6));
            EXPECT_EQ(content->sizeDelta(), Engine::Vector2(50, 60));
        }
        Engine::GameObject::Destroy(video->gameObject());
    }
}

TEST_F(VideoButtonTest, OneAvailableTapAsksForOneVideoUntilTheButtonIsBoundAgain) {
    WithManager();
    ads->SetAvailable(AdModule::RewardedVideo, true);
    Balance(true, true);
    Code::VideoButton* video = Make();
    int shows = 0;
    video->Init(AdModule::RewardedVideo, "single_chest", System::Action<>([&] { ++shows; }));
    StepFrames(1);
    // The first press uses up the binding. The second in a row is ignored, and so is one after
    // more frames, until Reset binds the button again.
    button->Press();
    button->Press();
    EXPECT_EQ(shows, 1);
    StepFrames(3);
    EXPECT_FALSE(button->interactable()) << "still available, yet waits to be bound again";
    button->Press();
    EXPECT_EQ(shows, 1);

    video->Reset();
    StepFrames(1);
    button->Press();
    EXPECT_EQ(shows, 2);
}

// A series is a run of taps that found no video. A second Init in the middle does not end it, so
// two taps send one event; a tap that does ask for a video ends it.
TEST_F(VideoButtonTest, UnavailableTapsSendOneEventASeriesAndCountDownOncePerInit) {
    WithManager();
    Balance(true, true);
    Code::VideoButton* video = Make();
    int shows = 0;
    video->Init(AdModule::RewardedVideo, "lottery", System::Action<>([&] { ++shows; }));
    // Pressed before a frame runs, while the button is still interactable from Init.
    button->Press();
    video->Init(AdModule::RewardedVideo, "lottery", System::Action<>([&] { ++shows; }));
    button->Press();
    EXPECT_EQ(sender->sent, (std::vector<std::string>{"video_ads_available lottery not_available rewarded"}));
    EXPECT_EQ(Shown(), "SC+");
    // 17 frames of 0.5 s are 8.5 s, past the 8 s at which the counter hides.
    StepFrames(17, 0.5f);
    EXPECT_EQ(Shown(), "S");

    ads->SetAvailable(AdModule::RewardedVideo, true);
    video->Reset();
    button->Press();
    EXPECT_EQ(shows, 1);
    ads->SetAvailable(AdModule::RewardedVideo, false);
    video->Reset();
    // Again no frame runs after Reset, since the next one would find no video and disable the
    // button.
    button->Press();
    EXPECT_EQ(sender->sent.size(), 2u) << "a successful tap starts a new series";
    EXPECT_EQ(shows, 1);
}

}  // namespace

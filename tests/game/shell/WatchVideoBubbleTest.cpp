/*
 * Drives a bubble that offers a reward for a video, from showing it through the tap to the answer,
 * with a fake advertising manager and a recording sound helper in place of real services. The
 * fixture builds the bubble by hand, and its callbacks append a word to a shared list, so a test
 * can check both which callbacks ran and in what order. The manager is registered only by tests
 * that call WithManager, and they do so before showing the bubble. The other tests run without
 * one, which lets the failure path be checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/locator/Services.h"
#include "game/shell/Env.h"
#include "game/shell/InfoBox.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/WatchVideoBubble.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/RecordingSoundHelper.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using Strings = std::vector<std::string>;

// The first argument is null because the tests look only at the size of the rect and at which
// sprite object is set.
std::shared_ptr<Engine::Sprite> Icon(float width, float height) {
    return Engine::Sprite::Create(nullptr, Engine::Rect(0.0f, 0.0f, width, height));
}

class WatchVideoBubbleTest : public Testing::StarterFixture {
protected:
    // The UI config is stored under the path that config names before Env is created from that
    // same config. Sound is replaced afterwards, because it is set on the instance that Create
    // makes.
    void SetUp() override {
        StarterFixture::SetUp();
        Code::MessageBoxTemplates::RegisterShellBoxes();
        auto ui = std::make_shared<Code::UIConfig>();
        ui->messageBoxes.emplace_back("UI/Boxes/InfoBox");
        Engine::Resources::Add(config->GetUIConfigResourcePath(), ui);
        Code::Env::Create(config);
        sound = std::make_shared<Testing::RecordingSoundHelper>();
        Code::Env::Instance()->Sound = sound;

        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("bubble");
        auto* picture = Engine::GameObject::CreateWith<Engine::RectTransform>("image", root->transform());
        imageRect = dynamic_cast<Engine::RectTransform*>(picture->transform());
        // The expected numbers below start from this size: its halves, 100 and 50, go into the
        // position, and its width of 200 sets the height after an icon is applied.
        imageRect->SetSizeDelta(Engine::Vector2(200.0f, 100.0f));
        image = picture->AddComponent<Engine::Image>();
        button = picture->AddComponent<Engine::Button>();
        bubble = root->AddComponent<Code::WatchVideoBubble>();
        bubble->ownTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(root->transform()));
        bubble->image = Engine::Ref<Engine::Image>(image);
        bubble->positionOffset = Engine::Vector3(5.0f, -5.0f, 2.0f);
        bubble->SetButton(button);
        // Both actions stay set for the whole test, while the reward callback is handed over with
        // each Show.
        bubble->ButtonClickAction = System::Action<>([this] { calls.push_back("click action"); });
        bubble->AdCompletedAction = System::Action<>([this] { calls.push_back("completed action"); });
    }
    // Clears the box templates registered in SetUp, so they do not stay behind for the tests that
    // follow.
    void TearDown() override {
        Code::MessageBoxTemplates::Clear();
        StarterFixture::TearDown();
    }

    // The fixture keeps its own pointer to the fake, so a test can queue answers and read requests
    // on the object that the bubble reaches through the services.
    void WithManager() {
        ads = std::make_shared<Testing::FakeAdvertisingManager>();
        Modules::General::Services::CreateServiceSingleton<IAdvertisingManager, Testing::FakeAdvertisingManager>(ads);
    }
    void ShowBubble() {
        bubble->Show(Engine::Vector2(540.0f, 1200.0f), Icon(50.0f, 100.0f), "coins",
                     System::Action<>([this] { calls.push_back("reward"); }));
    }
    // Gives null when no box is open, which the success case relies on.
    static Code::InfoBox* Box() { return Engine::Object::FindObjectOfType<Code::InfoBox>(); }

    std::shared_ptr<Testing::RecordingSoundHelper> sound;
    std::shared_ptr<Testing::FakeAdvertisingManager> ads;
    Code::WatchVideoBubble* bubble = nullptr;
    Engine::RectTransform* imageRect = nullptr;
    Engine::Image* image = nullptr;
    Engine::Button* button = nullptr;
    Strings calls;
};

TEST_F(WatchVideoBubbleTest, StartsHiddenAndShowPlacesItOverThePointWithTheIconsAspect) {
    EXPECT_FALSE(bubble->IsShowing());
    ShowBubble();
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(bubble->VideoRewardName(), "coins");
    const Engine::Vector3 local = bubble->transform()->localPosition();
    // Half the screen of the image's size before it is resized, plus the offset.
    EXPECT_FLOAT_EQ(local.x, 100.0f + 5.0f);
    // The height of 100 from before the resize counts: 100 / 2 - 5 = 45. Resizing first would give
    // 400 / 2 - 5 = 195.
    EXPECT_FLOAT_EQ(local.y, 50.0f - 5.0f);
    EXPECT_FLOAT_EQ(local.z, 2.0f);
    EXPECT_EQ(image->sprite->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(imageRect->rect().width, 200.0f) << "the image keeps its width";
    // The icon is 50 by 100, so the kept width of 200 gives a height of 200 * 100 / 50 = 400.
    EXPECT_FLOAT_EQ(imageRect->rect().height, 400.0f) << "and takes the icon's aspect";
}

// The new height comes from the icon's height divided by its width, so a width of 0 gives no
// usable size. The image then keeps its old sprite and height, and a null icon also leaves the
// sprite alone.
TEST_F(WatchVideoBubbleTest, AnIconOfNoWidthLeavesTheImageAsItWas) {
    const auto before = Icon(10.0f, 10.0f);
    image->sprite = before;
    bubble->Show(Engine::Vector2(0.0f, 0.0f), Icon(0.0f, 100.0f), "coins", System::Action<>([] {}));
    EXPECT_EQ(image->sprite, before);
    EXPECT_FLOAT_EQ(imageRect->rect().height, 100.0f);
    EXPECT_TRUE(bubble->IsShowing()) << "the offer still shows";
    bubble->Show(Engine::Vector2(0.0f, 0.0f), nullptr, "coins", System::Action<>([] {}));
    EXPECT_EQ(image->sprite, before);
}

TEST_F(WatchVideoBubbleTest, OnlyASuccessGivesTheRewardAndAnyOtherAnswerOffersItAgainAfterTheBox) {
    const struct {
        AdActionResultType result;
        bool rewarded;
    } cases[] = {
        {AdActionResultType::Success, true},     {AdActionResultType::Skip, false},
        {AdActionResultType::Error, false},      {AdActionResultType::NotAvailable, false},
        {AdActionResultType::NoInternet, false},
    };
    WithManager();
    // The fake keeps its requests across the rounds, so the expected count grows by one each time,
    // unlike the two lists that are cleared per round.
    std::size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        calls.clear();
        sound->requests.clear();
        // The answer has to be queued before the tap, because the fake replies during Invoke and
        // the checks follow without stepping a frame.
        ads->QueueShowResult(AdModule::RewardedVideo, c.result);
        ShowBubble();
        button->onClick.Invoke();

        ASSERT_EQ(ads->ShowRequests().size(), ++asked);
        EXPECT_EQ(ads->ShowRequests().back(), std::make_pair(AdModule::RewardedVideo, std::string("meta_pers_bubble")));
        // The same two requests are expected for every result, so a video that fails must not
        // leave the music off.
        EXPECT_EQ(sound->requests, (Strings{"stop music", "music music01"}));
        EXPECT_FALSE(bubble->IsShowing());
        if (c.rewarded) {
            EXPECT_EQ(calls, (Strings{"click action", "completed action", "reward"}));
            EXPECT_EQ(Box(), nullptr);
        } else {
            // The completed action runs on failure as well. Only the reward depends on Success.
            EXPECT_EQ(calls, (Strings{"click action", "completed action"}));
            Code::InfoBox* box = Box();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text->text(), "label_no_video");
            // Closing the box is what brings the offer back; until then the bubble stays hidden.
            box->Close();
            EXPECT_TRUE(bubble->IsShowing()) << "offered again once the box closed";
            EXPECT_TRUE(button->interactable());
        }
    }
}

TEST_F(WatchVideoBubbleTest, TheRewardOfOneShowIsGivenOnce) {
    WithManager();
    ShowBubble();
    button->onClick.Invoke();
    // Nothing is queued here, and the fake answers with a success by default. The second tap still
    // reaches the manager, so two requests are counted, but the reward callback of the single Show
    // has already been used.
    button->onClick.Invoke();  // a second video without a new Show
    EXPECT_EQ(ads->ShowRequests().size(), 2u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reward"), 1);
}

// A missing service has to end like a failed video: the same two callbacks, the box, and the offer
// again once the box is closed.
TEST_F(WatchVideoBubbleTest, WithoutAnAdvertisingManagerTheFailurePathRuns) {
    ShowBubble();
    button->onClick.Invoke();
    EXPECT_EQ(calls, (Strings{"click action", "completed action"}));
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(bubble->IsShowing());
    Box()->Close();
    EXPECT_TRUE(bubble->IsShowing());
}

TEST_F(WatchVideoBubbleTest, AnAnswerAfterTheBubbleIsGoneDoesNothing) {
    WithManager();
    // Holds the answer back until FinishPendingShow, which leaves room to destroy the bubble while
    // its video is still running.
    ads->HoldShows(true);
    ShowBubble();
    button->onClick.Invoke();
    // Drops what the tap recorded, so the empty list at the end speaks for the late answer alone.
    sound->requests.clear();
    Engine::Object::Destroy(bubble->gameObject());
    ads->FinishPendingShow(AdActionResultType::Success);
    EXPECT_EQ(calls, Strings{"click action"});
    EXPECT_TRUE(sound->requests.empty());
}

TEST_F(WatchVideoBubbleTest, AReplacedButtonNoLongerReachesTheBubble) {
    WithManager();
    ShowBubble();
    auto* other = Engine::GameObject::Create("other")->AddComponent<Engine::Button>();
    // The swap happens while the bubble is showing, so the new button must work without another
    // Show and the old one must lose its listener.
    bubble->SetButton(other);
    button->onClick.Invoke();
    EXPECT_TRUE(ads->ShowRequests().empty());
    other->onClick.Invoke();
    EXPECT_EQ(ads->ShowRequests().size(), 1u);
}

TEST_F(WatchVideoBubbleTest, ATapWhileTheScreenTurnedItOffDoesNothing) {
    WithManager();
    ShowBubble();
    // The flag is set after Show and must be read at the time of the tap. It blocks the request
    // and the callbacks but does not hide the bubble.
    bubble->buttonAvailable = false;
    button->onClick.Invoke();
    EXPECT_TRUE(ads->ShowRequests().empty());
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(calls.empty());
}

}  // namespace

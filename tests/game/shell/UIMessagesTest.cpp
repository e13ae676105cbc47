/*
 * Checks how UIMessages creates, stacks, shows and closes message boxes. The fixture registers box
 * templates, lists their paths in one UIConfig and shares that config with UIMessages. The show
 * calls hand out raw pointers to boxes that a close destroys, so the tests hold boxes in
 * Engine::Ref and read a false ref as a destroyed one. Callbacks note what they see in local
 * variables and the recording boxes write to a static journal, and both are compared afterwards to
 * prove the order of events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/InfoBox.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIMessageBoxTwoButtons.h"
#include "game/shell/UIMessages.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingMessageBoxes.h"
#include "tests/support/RecordingSoundHelper.h"

namespace {

using Code::InfoBox;
using Code::UIMessageBox;
using Code::UIMessageBoxTwoButtons;
using Code::UIMessages;
using Testing::RecordingMessageBoxes;

using Strings = std::vector<std::string>;

constexpr const char* kPopupTwoButtons = "Tests/Boxes/PopupTwoButtons";

class UIMessagesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        // The journal is static, so entries of the previous test would spoil the exact
        // comparisons.
        RecordingMessageBoxes::Journal().clear();
        Code::MessageBoxTemplates::RegisterShellBoxes();
        auto config = std::make_shared<Code::UIConfig>();
        config->messagesCameraDepth = 10.0f;
        config->messagesPopUpCameraDepth = 20.0f;
        config->messageBoxes.emplace_back("UI/Boxes/UIMessageBoxTwoButtons");
        config->messageBoxes.emplace_back("UI/Boxes/InfoBox");
        for (const std::string& path : RecordingMessageBoxes::RegisterTemplates())
            config->messageBoxes.emplace_back(path);
        // UIMessages gets this same object, not a copy, so a test can edit messageBoxes after
        // construction.
        this->config = config;
        messages = std::make_shared<UIMessages>(config);
    }
    void TearDown() override {
        // UIMessages goes first, while the templates and resources it works with still exist.
        messages.reset();
        Code::Env::Clear();
        Code::MessageBoxTemplates::Clear();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    UIMessageBoxTwoButtons* ShowBox(const std::string& caption, System::Action<> onButton1 = {}) {
        return messages->ShowUIMessageBoxTwoButtons(caption, "text", "ok", std::move(onButton1), "", {});
    }
    InfoBox* ShowInfo(const std::string& text, System::Action<> onClose = {}) {
        return messages->ShowInfoBox(text, std::move(onClose));
    }
    // Needs a living box, its Visible flag and an active object, so a destroyed box reads as not
    // shown.
    static bool Shown(const Engine::Ref<UIMessageBox>& box) {
        return box && box->Visible() && box->gameObject()->activeSelf();
    }

    std::shared_ptr<Code::UIConfig> config;
    std::shared_ptr<UIMessages> messages;
};

// An InfoBox goes to the popup layer and a two button box to the ordinary one; the stack lists
// both together, newest first.
TEST_F(UIMessagesTest, OnlyTheNewestBoxOfEachLayerIsVisible) {
    Engine::Ref<UIMessageBox> older(ShowBox("older"));
    Engine::Ref<UIMessageBox> popup(ShowInfo("popup"));
    Engine::Ref<UIMessageBox> newer(ShowBox("newer"));
    ASSERT_TRUE(older && popup && newer);
    EXPECT_FALSE(Shown(older));
    EXPECT_TRUE(Shown(newer));
    EXPECT_TRUE(Shown(popup)) << "an ordinary box leaves the popup layer alone";
    EXPECT_FLOAT_EQ(newer->ownCamera->depth(), 10.0f);
    EXPECT_FLOAT_EQ(popup->ownCamera->depth(), 20.0f);
    EXPECT_EQ(messages->Stack(), (std::vector<UIMessageBox*>{newer.Get(), popup.Get(), older.Get()}));

    newer->Close();
    EXPECT_FALSE(newer);
    EXPECT_TRUE(Shown(older)) << "the next newest of the layer, not the newest of the stack";
    EXPECT_TRUE(Shown(popup));
}

TEST_F(UIMessagesTest, ClosingAnOlderHiddenBoxKeepsTheNewestVisible) {
    Engine::Ref<UIMessageBox> older(ShowBox("older"));
    Engine::Ref<UIMessageBox> newer(ShowBox("newer"));
    older->Close();
    EXPECT_TRUE(Shown(newer));
    EXPECT_EQ(messages->Stack(), std::vector<UIMessageBox*>{newer.Get()});
}

// The root exists only while there are boxes. The last Close removes it at once, with no frame
// stepped, so a pointer to it must not be kept across closes.
TEST_F(UIMessagesTest, TheLastCloseDestroysTheRootAndTheNextShowMakesItAgain) {
    Engine::Ref<UIMessageBox> box(ShowBox("a"));
    ASSERT_TRUE(messages->HasRoot());
    EXPECT_EQ(box->transform()->parent(), messages->Root());
    EXPECT_EQ(messages->Root()->gameObject()->name(), "UIMessages");
    box->Close();
    EXPECT_FALSE(messages->HasRoot());
    ASSERT_NE(ShowBox("b"), nullptr);
    EXPECT_TRUE(messages->HasRoot());
}

// The callback given to ShowInfo runs first, then the added delegates in the order they were
// added. An exception is logged and the next delegate still runs, which is why the throwing one
// sits in the middle.
TEST_F(UIMessagesTest, CloseChainRunsInOrderOnceAndSurvivesAThrowingCallback) {
    Strings calls;
    Engine::Ref<UIMessageBox> below(ShowBox("below"));
    UIMessageBox* box =
        ShowInfo("info", System::Action<>([&] {
                     calls.push_back(std::string("given, below visible=") + (Shown(below) ? "1" : "0"));
                 }));
    box->AddOnCloseDelegate(System::Action<>([] { throw std::runtime_error("boom"); }));
    box->AddOnCloseDelegate(System::Action<>([&] { calls.push_back("after push"); }));
    Engine::Ref<UIMessageBox> ref(box);
    box->Close();
    // The repeated Close must not run the callbacks again; calls holds one entry from each.
    box->Close();
    EXPECT_EQ(calls, (Strings{"given, below visible=1", "after push"}));
    EXPECT_TRUE(log().ContainsError("boom"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(messages->Stack(), std::vector<UIMessageBox*>{below.Get()});
}

// The close callback of first pushes another box into the same layer. When Close is done, that new
// box must be showing, and not the one that was next in line when the close began.
TEST_F(UIMessagesTest, ABoxShownFromACloseCallbackIsTheVisibleOneOfItsLayer) {
    Engine::Ref<UIMessageBox> below(ShowBox("below"));
    Engine::Ref<UIMessageBox> replacement;
    // Ordinary info boxes, so the box below shares their layer.
    Code::MessageBoxTemplates::Register<InfoBox>(
        kPopupTwoButtons, [](Engine::GameObject& root) { root.AddComponent<InfoBox>()->IsPopup = false; });
    // Goes to the front because the first matching template is used. Behind the shell's InfoBox it
    // would not be picked, second would be a popup and below would show.
    config->messageBoxes.insert(config->messageBoxes.begin(),
                                Engine::AssetRef<Engine::Template>(kPopupTwoButtons));
    UIMessageBox* first = ShowInfo(
        "first", System::Action<>([&] { replacement = Engine::Ref<UIMessageBox>(ShowInfo("second")); }));
    first->Close();
    ASSERT_TRUE(replacement);
    EXPECT_TRUE(Shown(replacement));
    EXPECT_FALSE(Shown(below));
}

// Neither way of closing runs the close callback. Box a carries the counter and is closed by
// force; b is left for CloseAll, which must take the root away too.
TEST_F(UIMessagesTest, ForcedCloseAndCloseAllRunNoCallbackAndEmptyTheStack) {
    int ran = 0;
    Engine::Ref<UIMessageBox> a(ShowInfo("a", System::Action<>([&] { ++ran; })));
    Engine::Ref<UIMessageBox> b(ShowBox("b"));
    a->ForcedCloseWithoutCallbacks();
    EXPECT_FALSE(a);
    messages->CloseAll();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(b);
    EXPECT_TRUE(messages->Stack().empty());
    EXPECT_FALSE(messages->HasRoot());
}

TEST_F(UIMessagesTest, MissingTemplateIsLoggedAndShowsNothing) {
    config->messageBoxes.clear();
    // The failure comes back as a null pointer, which callers must expect, and no root is left
    // behind for a box that was not made.
    EXPECT_EQ(ShowInfo("x"), nullptr);
    EXPECT_TRUE(log().ContainsError("no template of InfoBox"));
    EXPECT_FALSE(messages->HasRoot());
}

// Creating and pushing are separate steps: the box comes back hidden and inactive, so it can be
// filled in before AddMessageBoxToStack activates it.
TEST_F(UIMessagesTest, TemplateSavedActiveStartsHiddenUntilPushed) {
    auto* box = messages->CreateMessageBox<UIMessageBoxTwoButtons>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    messages->AddMessageBoxToStack(box);
    EXPECT_TRUE(box->gameObject()->activeSelf());
}

TEST_F(UIMessagesTest, TheFactoryMatchesTheExactKindOnly) {
    config->messageBoxes.clear();
    config->messageBoxes.emplace_back("Tests/Boxes/LevelCompleteBox");
    // A LevelCompleteBox is also a UIMessageBox, but a request for the base type must not be
    // answered with it.
    EXPECT_EQ(messages->CreateMessageBox<UIMessageBox>(), nullptr);
    EXPECT_NE(messages->CreateMessageBox<Code::LevelCompleteBox>(), nullptr);
}

// Both boxes are in the ordinary layer, so below is hidden while this one is open. Finding it
// visible inside the callback proves that the layer was brought up to date before the callback
// ran.
TEST_F(UIMessagesTest, TwoButtonBoxHidesAButtonWithoutCallbackAndClosesBeforeTheCallback) {
    Strings calls;
    Engine::Ref<UIMessageBox> below(ShowBox("below"));
    auto* box = messages->ShowUIMessageBoxTwoButtons(
        "Title", "Body", "Yes", System::Action<>([&] {
            calls.push_back(std::string("yes, below visible=") + (Shown(below) ? "1" : "0"));
        }),
        "", {});
    EXPECT_EQ(box->caption->text(), "Title");
    EXPECT_EQ(box->text->text(), "Body");
    EXPECT_EQ(box->button1Caption->text(), "Yes");
    EXPECT_EQ(box->button2Caption->text(), "");
    EXPECT_TRUE(box->button1->gameObject()->activeSelf());
    EXPECT_FALSE(box->button2->gameObject()->activeSelf());
    Engine::Ref<UIMessageBox> ref(box);
    box->button1->onClick.Invoke();
    EXPECT_EQ(calls, Strings{"yes, below visible=1"});
    EXPECT_FALSE(ref);
}

TEST_F(UIMessagesTest, TwoButtonClickPlaysTheClickSoundOnlyWhileTheSoundFacadeExists) {
    auto* silent = ShowBox("silent", System::Action<>([] {}));
    silent->button1->onClick.Invoke();  // no environment: no sound, no crash

    Code::Env::Create(std::make_shared<Code::GlobalConfig>());
    auto sound = std::make_shared<Testing::RecordingSoundHelper>();
    Code::Env::Instance()->Sound = sound;
    auto* box = ShowBox("loud", System::Action<>([] {}));
    box->button1->onClick.Invoke();
    EXPECT_EQ(sound->requests, Strings{"sound ClickButtons"});
}

// Shows an info box from inside the frame in which the pointer is released, as a tapped button does.
class ShowOnRelease : public Engine::Component {
public:
    std::function<void()> show;

protected:
    void OnUpdate() override {
        Component::OnUpdate();
        // exchange empties show before the call, so the function runs once even if a later frame
        // reports another release.
        if (show && Engine::Input::GetMouseButtonUp(0)) std::exchange(show, nullptr)();
    }
};

// The box appears during the update of the release frame, so that same release could still count
// as a tap on it. It has to outlive that frame and two more, and close on the later tap.
TEST_F(UIMessagesTest, InfoBoxShowsTheKeyAndIgnoresTheReleaseOfTheFrameThatShowedIt) {
    Engine::Ref<InfoBox> box;
    auto* trigger = Engine::GameObject::Create("trigger")->AddComponent<ShowOnRelease>();
    trigger->show = [&] { box = Engine::Ref<InfoBox>(ShowInfo("label_no_video")); };
    Engine::Input::SimulateMouseDown(0, {10.0f, 10.0f});
    StepFrames(1);
    Engine::Input::SimulateMouseUp(0);
    StepFrames(1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text->text(), "label_no_video") << "no localization static: the key itself";
    StepFrames(2);
    EXPECT_TRUE(box) << "the release that showed it";
    Engine::Input::SimulateTap({300.0f, 5.0f});
    StepFrames(2);
    EXPECT_FALSE(box);
}

// Init notes whether the box was already visible: 0 means it was filled in before it was shown, 1
// means it was shown first. The rate us box leaves no Init entry, just its Close.
TEST_F(UIMessagesTest, ShowOperationsInitialiseHiddenExceptTheShopAndTheWarning) {
    auto context = std::shared_ptr<Code::MetagameRoomContext>();
    messages->ShowLevelCompletion(3, 40, context, Code::LevelCompleteBoxType::Extra, {});
    messages->ShowShopBox(std::nullopt);
    messages->ShowWarningInterstitial("auto", {});
    messages->ShowLevelFail(1, 2, {}, {});
    auto* rateUs = messages->ShowRateUs();
    ASSERT_NE(rateUs, nullptr);
    rateUs->Close();
    EXPECT_EQ(RecordingMessageBoxes::Journal(),
              (Strings{"LevelCompleteBox.Init visible=0", "ShopBox.Init visible=1",
                       "WindowWarningInterstitial.Init visible=1", "LevelFailedBox.Init visible=0",
                       "RateUsFeedbackPopupScreen.Close"}));
    // The newest box comes first, so back() is the one shown earliest, the level completion, which
    // is still open.
    auto* complete = dynamic_cast<Code::LevelCompleteBox*>(messages->Stack().back());
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->starsCount, 3);
    EXPECT_EQ(complete->moneyCount, 40);
    EXPECT_EQ(complete->type, Code::LevelCompleteBoxType::Extra);
}

// The order is the reverse of the two button box: below still reads hidden (0) inside the callback
// and turns visible by the time Close returns. Such a callback can't rely on an updated stack.
TEST_F(UIMessagesTest, CloseCallbacksOfChestBoxesRunBeforeTheStackHandling) {
    Strings calls;
    Engine::Ref<UIMessageBox> below(ShowBox("below"));
    auto* chests = messages->ShowChests(
        System::Action<>(
            [&] { calls.push_back(std::string("closed, below visible=") + (Shown(below) ? "1" : "0")); }),
        nullptr, nullptr);
    ASSERT_NE(chests, nullptr);
    EXPECT_FALSE(Shown(below));
    chests->Close();
    EXPECT_EQ(calls, Strings{"closed, below visible=0"});
    EXPECT_TRUE(Shown(below));
    EXPECT_EQ(RecordingMessageBoxes::Journal(), (Strings{"ChestsBox.Init visible=0", "ChestsBox.Close"}));
}

}  // namespace

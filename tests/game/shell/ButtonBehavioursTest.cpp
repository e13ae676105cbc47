/*
 * Drives the button components with direct pointer calls and stepped frames, then checks the
 * state, tween, sprite, event or haptic request that results. The scale behaviour gets the widest
 * cover: a table of short step strings walks it through press, release, exit and blocking, with
 * and without an idle animation. Time passes only through StepFrames, so each check looks at a
 * chosen moment of a tween. Other tests cover event order in the custom button, the vibration
 * setting, the image swap and the shipped scale assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Sprite.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/ButtonHaptic.h"
#include "game/shell/ButtonImageController.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/CustomButton.h"
#include "kits/common/Outbox.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::ButtonScaleBehaviour;
using State = ButtonScaleBehaviour::ButtonScaleState;
using Engine::Vector3;

// Uses a linear curve from 0 to 1 and the same factor on all three axes, so a finished tween rests
// at exactly the given scale.
std::shared_ptr<Code::ScaleData> Data(float scale, float duration) {
    auto data = std::make_shared<Code::ScaleData>();
    data->ease = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    data->duration = duration;
    data->scale = Vector3(scale, scale, scale);
    return data;
}

class ButtonBehavioursTest : public Testing::EngineFixture {
protected:
    // The vibration setting is cached outside the fixture, so it is reset on both sides of a test
    // to keep one test's choice from reaching the next.
    void SetUp() override {
        EngineFixture::SetUp();
        Code::OptionsPanel::ResetVibroCache();
    }
    void TearDown() override {
        Code::OptionsPanel::ResetVibroCache();
        EngineFixture::TearDown();
    }

    // Builds a button with short press and release tweens (0.1 s) and longer idle ones (0.5 s),
    // and stores it in the button member. The table test needs that member to change
    // interactability and to ask about tweens, which are registered on the button and not on the
    // scale component.
    ButtonScaleBehaviour* Scaled(bool idle, bool disableIfNotInteractable = true) {
        Engine::GameObject* go = Engine::GameObject::Create("button");
        button = go->AddComponent<Engine::Button>();
        auto* scale = go->AddComponent<ButtonScaleBehaviour>();
        scale->disableIfNotInteractable = disableIfNotInteractable;
        scale->pointerDownScaleData = Data(0.9f, 0.1f);
        scale->pointerUpScaleData = Data(1.0f, 0.1f);
        scale->scaleUpIdleData = Data(1.1f, 0.5f);
        scale->scaleDownIdleData = Data(1.0f, 0.5f);
        scale->enableIdleAnimation = idle;
        // The component was added before its data and idle flag were set. Switching it off and on
        // makes it start again with them, which is why an idle button animates before any frame
        // has run.
        scale->SetEnabled(false);
        scale->SetEnabled(true);
        return scale;
    }

    Engine::Button* button = nullptr;
    Engine::PointerEventData pointer;
};

// The 0.2 s step outlasts a 0.1 s press or release but not a 0.5 s idle tween. So "d|" ends in
// None, while "du|" on an idle button has finished the release and is back in AnimatingIdle. A
// button with disableIfNotInteractable false ignores the interactable state: "n|d" still animates
// the press.
TEST_F(ButtonBehavioursTest, ScaleStatesFollowPressReleaseAndTheInteractableState) {
    // Each step: 'd' press, 'u' release, 'x' exit, 'n' not interactable, 'i' interactable,
    // 'e'/'E' IsEnabled false/true, 'b'/'B' IsIdleBlocked true/false, '|' 0.2 s of frames.
    const struct {
        bool idle;
        bool disableIfNotInteractable;
        const char* steps;
        State state;
        bool tweening;
    } cases[] = {
        {false, true, "", State::None, false},
        {true, true, "", State::AnimatingIdle, true},
        {false, true, "d", State::AnimatingPointerDown, true},
        {false, true, "d|", State::None, false},
        {false, true, "n|d", State::None, false},
        {false, false, "n|d", State::AnimatingPointerDown, true},
        {false, true, "du", State::AnimatingPointerUp, true},
        {true, true, "du|", State::AnimatingIdle, true},
        {true, true, "x|", State::AnimatingIdle, true},
        {true, true, "n|", State::None, false},
        {true, true, "n|i|", State::AnimatingIdle, true},
        {true, true, "b", State::None, false},
        {true, true, "bB", State::AnimatingIdle, true},
        {true, true, "e", State::None, false},
        {true, true, "eE", State::AnimatingIdle, true},
        {true, false, "n|", State::AnimatingIdle, true},
        {true, true, "d", State::AnimatingPointerDown, true},
    };
    // Each case gets a new button, since state left from one step string would change the meaning
    // of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "idle " << c.idle << " disable " << c.disableIfNotInteractable << " '"
                                        << c.steps << "'");
        ButtonScaleBehaviour* scale = Scaled(c.idle, c.disableIfNotInteractable);
        for (const char* s = c.steps; *s != '\0'; ++s) {
            switch (*s) {
                case 'd': scale->OnPointerDown(pointer); break;
                case 'u': scale->OnPointerUp(pointer); break;
                case 'x': scale->OnPointerExit(pointer); break;
                case 'n': button->SetInteractable(false); break;
                case 'i': button->SetInteractable(true); break;
                case 'e': scale->SetIsEnabled(false); break;
                case 'E': scale->SetIsEnabled(true); break;
                case 'b': scale->SetIsIdleBlocked(true); break;
                case 'B': scale->SetIsIdleBlocked(false); break;
                // Twelve frames make the 0.2 s named in the legend, at 60 frames a second.
                case '|': StepFrames(12); break;
            }
        }
        EXPECT_EQ(scale->CurrentState(), c.state);
        EXPECT_EQ(Engine::Tween::IsTweening(button), c.tweening);
        // The old button goes, and a frame passes, before the next case builds its own.
        Engine::GameObject::Destroy(scale->gameObject());
        StepFrames(1);
    }
}

// The first two waits are longer than the 0.1 s tweens, so the scale has settled at 0.9 and then
// at 1.0. The last press is cut off by destroying the button, and its tween must end with it, or
// it would go on writing to a dead transform.
TEST_F(ButtonBehavioursTest, APressScalesToItsDataAndAReleaseBackThenTheButtonDiesCleanly) {
    ButtonScaleBehaviour* scale = Scaled(false);
    scale->OnPointerDown(pointer);
    StepFrames(12);
    EXPECT_NEAR(scale->transform()->localScale().x, 0.9f, 1e-4);
    scale->OnPointerUp(pointer);
    StepFrames(12);
    EXPECT_NEAR(scale->transform()->localScale().x, 1.0f, 1e-4);
    scale->OnPointerDown(pointer);
    Engine::GameObject::Destroy(scale->gameObject());
    StepFrames(2);
    EXPECT_EQ(Engine::Tween::TotalActiveTweens(), 0);
}

// Each handler records IsPressed at the moment it runs. "down" without "pressed" shows that the
// event comes before the flag is set, and "up pressed" that it comes before the flag is cleared.
// Listeners that read the flag depend on this order.
TEST_F(ButtonBehavioursTest, ACustomButtonRaisesItsEventsBeforeItsOwnHandlingAndEndsNotPressed) {
    auto* go = Engine::GameObject::Create("custom");
    auto* custom = go->AddComponent<Code::CustomButton>();
    std::vector<std::string> heard;
    custom->PointerDown.Add(System::Action<>([&] { heard.push_back(custom->IsPressed() ? "down pressed" : "down"); }));
    custom->PointerUp.Add(System::Action<>([&] { heard.push_back(custom->IsPressed() ? "up pressed" : "up"); }));
    custom->OnPointerDown(pointer);
    custom->OnPointerUp(pointer);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up pressed"}));
    EXPECT_FALSE(custom->IsPressed());
}

TEST_F(ButtonBehavioursTest, AHapticButtonPulsesOnlyWhileVibrationIsOn) {
    for (const bool vibro : {true, false}) {
        SCOPED_TRACE(vibro);
        // Without this reset the second pass could still see the vibration value cached by the
        // first, whatever the preference says.
        Code::OptionsPanel::ResetVibroCache();
        Engine::Prefs::SetInt("vibro", vibro ? 1 : 0);
        Kits::Outbox::Clear();
        auto* root = Engine::GameObject::Create("haptic");
        auto* child = Engine::GameObject::Create("child", root->transform());
        auto* b = child->AddComponent<Engine::Button>();
        // The haptic component sits on the parent and the button on its child, so it has to find
        // the button below itself. The frame that follows lets it start before the press.
        root->AddComponent<Code::ButtonHaptic>()->hapticType = Kits::Haptics::HapticTypes::MediumImpact;
        StepFrames(1);
        b->Press();
        // The outbox was cleared in this pass, so the count is of this press alone: one line with
        // vibration on, none with it off.
        const auto lines = Kits::Outbox::Lines("haptics");
        ASSERT_EQ(lines.size(), vibro ? 1u : 0u);
        if (vibro) {
            EXPECT_EQ(lines[0]["kind"], "medium_impact");
        }
        Engine::GameObject::Destroy(root);
    }
}

TEST_F(ButtonBehavioursTest, AButtonImageFollowsOnlyInteractableChanges) {
    auto* go = Engine::GameObject::Create("imaged");
    auto* b = go->AddComponent<Engine::Button>();
    auto* image = go->AddComponent<Engine::Image>();
    auto normal = std::make_shared<Engine::Sprite>();
    auto off = std::make_shared<Engine::Sprite>();
    image->sprite = normal;
    // Only the non-interactable sprite is assigned. The normal one is taken from the image, which
    // therefore has to hold its sprite before this component is added.
    go->AddComponent<Code::ButtonImageController>()->nonInteractableImage = off;
    StepFrames(1);
    EXPECT_EQ(image->sprite, normal);
    b->SetInteractable(false);
    StepFrames(1);
    EXPECT_EQ(image->sprite, off);
    // Clearing the sprite by hand shows that the controller writes only when the state changes;
    // one that wrote each frame would put the off sprite back. The normal sprite still returns
    // later, because it was remembered and not read from the image again.
    image->sprite = nullptr;
    StepFrames(1);
    EXPECT_EQ(image->sprite, nullptr) << "no change of state, no write";
    b->SetInteractable(true);
    StepFrames(1);
    EXPECT_EQ(image->sprite, normal);
}

// Loads the real assets from the source tree, so an edit to their durations or scales must be
// matched here.
TEST_F(ButtonBehavioursTest, TheShippedScaleDataLoadWithTheirCurvesAndScales) {
    Engine::Application::SetDataPath((std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets").string());
    Engine::Resources::Reset();
    const struct {
        const char* path;
        float duration;
        float scale;
    } cases[] = {
        {"UI/ScaleData/ButtonPointerDown", 0.1f, 0.92f},
        {"UI/ScaleData/ButtonPointerUp", 0.15f, 1.0f},
        {"UI/ScaleData/ButtonIdleUp", 0.6f, 1.06f},
        {"UI/ScaleData/ButtonIdleDown", 0.6f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto data = Engine::Resources::Load<Code::ScaleData>(c.path);
        ASSERT_NE(data, nullptr);
        EXPECT_FLOAT_EQ(data->duration, c.duration);
        EXPECT_FLOAT_EQ(data->scale.y, c.scale);
        EXPECT_EQ(data->ease.length(), 2);
        // A curve ending at 1 brings the tween exactly to its target scale, without a jump or a
        // remainder.
        EXPECT_FLOAT_EQ(data->ease.Evaluate(1.0f), 1.0f);
    }
    // This fixture's teardown leaves resources alone, so the test drops the shipped assets itself.
    Engine::Resources::Reset();
}

}  // namespace

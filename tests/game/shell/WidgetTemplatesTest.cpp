/*
 * Makes copies of the registered shell widgets and checks that their parts, references and timings
 * carry the values authored in the asset folder. The fixture points the engine at the assets of
 * the source tree and registers the templates, and each test then gets its copy through Make. The
 * assets are read after registration, not during it. The last test depends on this: it switches to
 * a folder without assets and expects widgets built on their defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/AdModule.h"
#include "game/shell/AdsButtonLoader.h"
#include "game/shell/ButtonHaptic.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/CakesPanel.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Spinner.h"
#include "game/shell/VideoButton.h"
#include "game/shell/WatchVideoBubble.h"
#include "game/shell/WidgetTemplates.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::WidgetTemplates;
using Engine::GameObject;

class WidgetTemplatesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The folder is built from a path the build defines, so the tests do not depend on the
        // directory they are started from.
        UseAssets(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
        WidgetTemplates::Register();
    }
    // Drops the resources loaded from the asset folder before the engine itself is torn down.
    void TearDown() override {
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    // Changing the path alone is not enough: resources already loaded from the earlier folder
    // could still be served, so they are reset too.
    static void UseAssets(const std::filesystem::path& folder) {
        Engine::Application::SetDataPath(folder.string());
        Engine::Resources::Reset();
    }
    // An ASSERT macro can't be used in a function that returns a value, so a missing template is
    // reported with EXPECT and null is returned. Callers therefore have to assert the result
    // before using it.
    static GameObject* Make(const char* path) {
        const auto found = Engine::Templates::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? Engine::Object::Instantiate(*found) : nullptr;
    }
    // Searches the direct children only, not deeper levels, and returns the first match or null.
    static GameObject* ChildNamed(GameObject& root, const std::string& name) {
        for (int i = 0; i < root.transform()->childCount(); ++i)
            if (GameObject* child = root.transform()->GetChild(i)->gameObject(); child->name() == name) return child;
        return nullptr;
    }
};

TEST_F(WidgetTemplatesTest, TheVideoButtonWaitsWithItsOwnSpinnerAndCounter) {
    GameObject* root = Make(WidgetTemplates::kVideoButton);
    ASSERT_NE(root, nullptr);
    auto* video = root->GetComponent<Code::VideoButton>();
    ASSERT_NE(video, nullptr);
    // The references inside a copy must lead to the copy's own components. One that still led to
    // the template would make all copies drive the same parts.
    EXPECT_EQ(video->buttonSelf.Get(), root->GetComponent<Code::CustomButton>());
    GameObject* spinner = ChildNamed(*root, "Spinner");
    GameObject* counter = ChildNamed(*root, "Counter");
    GameObject* icon = ChildNamed(*root, "VideoIcon");
    ASSERT_TRUE(spinner && counter && icon);
    EXPECT_EQ(video->spinner->gameObject(), spinner) << "the copy's own parts, not the template's";
    EXPECT_FLOAT_EQ(spinner->GetComponent<Code::Spinner>()->speed, -6.0f);
    EXPECT_EQ(video->contentSizeDeltaWithoutIcon, Engine::Vector2(280.0f, 100.0f));

    // No advertising manager: no video, so the spinner and the countdown show.
    video->Init(Modules::General::Abstraction::AdModule::RewardedVideo, "shop", System::Action<>([] {}));
    StepFrames(1);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_TRUE(counter->activeSelf());
    // The icon and the waiting parts take turns: while the spinner and the counter are active, the
    // icon is off.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(counter->GetComponent<Engine::Text>()->text(), "7");
}

TEST_F(WidgetTemplatesTest, TheBubbleStartsHiddenAndShowsWhereItIsAsked) {
    GameObject* root = Make(WidgetTemplates::kWatchVideoBubble);
    ASSERT_NE(root, nullptr);
    auto* bubble = root->GetComponent<Code::WatchVideoBubble>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->IsShowing());
    ASSERT_NE(bubble->Button(), nullptr);
    // A hidden bubble also keeps its button off, and Show turns both on together.
    EXPECT_FALSE(bubble->Button()->interactable());
    bubble->Show(Engine::Vector2(0.0f, 0.0f), Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 10, 10)), "coins",
                 System::Action<>([] {}));
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(bubble->Button()->interactable());
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 140.0f) << "the authored offset";
}

TEST_F(WidgetTemplatesTest, TheLoaderTurnsOverItsLabelInTheAuthoredTime) {
    GameObject* root = Make(WidgetTemplates::kAdsButtonLoader);
    ASSERT_NE(root, nullptr);
    auto* loader = root->GetComponent<Code::AdsButtonLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FLOAT_EQ(loader->rotationDuration, 0.7f);
    GameObject* label = ChildNamed(*root, "Label");
    GameObject* image = ChildNamed(*root, "Loader");
    ASSERT_TRUE(label && image);
    EXPECT_FALSE(image->activeSelf());
    // The label and the loader image are swapped inside this call, so the checks below need no
    // frame step.
    loader->SetLoaderState(true);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(WidgetTemplatesTest, TheKeysPanelHasThreeIconsWithTheirBurstsAndTheTimings) {
    GameObject* root = Make(WidgetTemplates::kKeysPanel);
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<Code::CakesPanel>();
    ASSERT_NE(panel, nullptr);
    // Both sizes are asserted before the loop, which indexes the two lists with the same i.
    ASSERT_EQ(panel->cakesIcons.size(), 3u);
    ASSERT_EQ(panel->cakesEffects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(panel->cakesIcons[i]);
        // The parent is compared with the root of this copy, which shows that the list was
        // remapped to the copy's own icons.
        EXPECT_EQ(panel->cakesIcons[i]->transform()->parent(), root->transform());
        EXPECT_TRUE(panel->cakesEffects[i]);
    }
    EXPECT_FLOAT_EQ(panel->cakeScaleUpDuration, 0.3f);
    EXPECT_FLOAT_EQ(panel->cakeScaleDownDuration, 0.3f);
    EXPECT_FLOAT_EQ(panel->cakesTimeOffset, 0.1f);
    EXPECT_FLOAT_EQ(panel->fadeInDuration, 0.15f);
    EXPECT_FLOAT_EQ(panel->fadeOutDuration, 0.15f);
    // The curve has to end at exactly 1, because its last value is the scale the icon is left
    // with.
    EXPECT_FLOAT_EQ(panel->cakeScaleUpCurve.Evaluate(1.0f), 1.0f) << "an icon pops in to full size";
    EXPECT_FLOAT_EQ(panel->fadeInCurve.Evaluate(1.0f), 1.0f);
}

TEST_F(WidgetTemplatesTest, TheSpinnersAndTheButtonTakeTheirAuthoredValues) {
    GameObject* clock = Make(WidgetTemplates::kClocksSpinner);
    ASSERT_NE(clock, nullptr);
    auto* clocks = clock->GetComponent<Code::ClocksSpinner>();
    ASSERT_NE(clocks, nullptr);
    EXPECT_FLOAT_EQ(clocks->onStartDelay, 0.25f);
    EXPECT_FLOAT_EQ(clocks->curve.Evaluate(0.5f), 1.0f) << "a half turn in half a second";

    GameObject* button = Make(WidgetTemplates::kButton);
    ASSERT_NE(button, nullptr);
    auto* scale = button->GetComponent<Code::ButtonScaleBehaviour>();
    ASSERT_NE(scale, nullptr);
    // Scale data can be null when its asset is missing, as the last test shows, so the pointers
    // are asserted before they are followed.
    ASSERT_TRUE(scale->pointerDownScaleData && scale->pointerUpScaleData && scale->scaleUpIdleData &&
                scale->scaleDownIdleData);
    EXPECT_FLOAT_EQ(scale->pointerDownScaleData->scale.x, 0.92f);
    EXPECT_FLOAT_EQ(scale->scaleUpIdleData->duration, 0.6f);
    ASSERT_NE(button->GetComponent<Code::ButtonHaptic>(), nullptr);
    EXPECT_EQ(button->GetComponent<Code::ButtonHaptic>()->hapticType, Kits::Haptics::HapticTypes::Selection);
}

TEST_F(WidgetTemplatesTest, WithoutTheirAssetsTheWidgetsAreBuiltOnTheirDefaults) {
    // The templates stay registered from SetUp; only the data folder changes, and the widgets made
    // from here on find no assets in it.
    UseAssets(std::filesystem::temp_directory_path() / "creamline-widgets-no-assets");
    GameObject* panel = Make(WidgetTemplates::kKeysPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<Code::CakesPanel>()->cakesIcons.size(), 3u);
    // A missing asset is reported as an error that names the widget, yet the panel is still built
    // with its three icons.
    EXPECT_TRUE(log().ContainsError("UI/Widgets/KeysPanel"));
    GameObject* loader = Make(WidgetTemplates::kAdsButtonLoader);
    ASSERT_NE(loader, nullptr);
    // The default equals the authored 0.7, so this shows that the loader keeps a usable time, not
    // where the value came from.
    EXPECT_FLOAT_EQ(loader->GetComponent<Code::AdsButtonLoader>()->rotationDuration, 0.7f);
    GameObject* button = Make(WidgetTemplates::kButton);
    ASSERT_NE(button, nullptr);
    // Here the default differs from the authored state: the scale data is null instead of holding
    // the 0.92 step.
    EXPECT_EQ(button->GetComponent<Code::ButtonScaleBehaviour>()->pointerDownScaleData, nullptr)
        << "no scale steps: the button does not animate";
}

}  // namespace

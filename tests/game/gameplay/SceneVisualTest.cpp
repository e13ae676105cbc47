/*
 * The gradient background is tested in three respects: which colour scheme is chosen, how the
 * shown colours ease towards it, and how large the quad must be to fill the camera's view. The
 * choice depends on a scene counter kept in Prefs, so the tests also check when that counter is
 * written and when it is left alone. Colours move once per stepped frame, and the results are read
 * from the renderer's material and a header image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/gameplay/SceneVisual.h"
#include "game/shell/ProgressBarController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::ColorScheme;
using Code::SceneVisual;
using Engine::Color;

const ColorScheme kPink{"pink", Color(1.0f, 0.8f, 0.9f, 1.0f), Color(0.6f, 0.1f, 0.3f, 1.0f)};
const ColorScheme kMint{"mint", Color(0.8f, 1.0f, 0.9f, 1.0f), Color(0.1f, 0.5f, 0.3f, 1.0f)};

class SceneVisualTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fill test computes its width from a 1080 by 2400 screen, so a size left by another
        // test must not survive.
        Engine::Screen::Reset();
        Engine::GameObject* rig = Engine::GameObject::Create("Rig");
        camera = rig->AddComponent<Engine::Camera>();
        Engine::GameObject* quad = Engine::GameObject::Create("Back", rig->transform());
        quad->transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 10.0f));
        renderer = quad->AddComponent<Engine::MeshRenderer>();
        // Kept by the fixture so that a test can tell the renderer's own copy from the original
        // and see that the original was not written to.
        shared = std::make_shared<Engine::Material>("Gradient");
        renderer->SetSharedMaterial(shared);
        visual = rig->AddComponent<SceneVisual>();
        visual->_rend = renderer;
        visual->_cam = camera;
        // The order matters: pink is index 0 and is expected first.
        visual->Schemes = {kPink, kMint};
    }

    Engine::Camera* camera = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> shared;
    SceneVisual* visual = nullptr;
};

// The stored value counts scenes, not schemes: it is 0 after the first scene and 6 after the
// seventh. Dividing by the period and wrapping by the two schemes gives the index, so 2 / 3 is
// pink, 3 / 3 is mint and 6 / 3 = 2 wraps back to pink.
TEST_F(SceneVisualTest, EveryThreeLevelScenesTakeTheNextScheme) {
    ASSERT_FALSE(Engine::Prefs::HasKey(SceneVisual::kSchemeIndexKey));
    std::vector<std::string> taken;
    for (int scene = 1; scene <= 7; ++scene) {
        visual->ApplyNextColorSchemeWithPeriod(3);
        taken.push_back(visual->CurrentScheme().name);
        if (scene == 1) {
            // The default of -1 separates a stored 0 from a key that was not written.
            EXPECT_EQ(Engine::Prefs::GetInt(SceneVisual::kSchemeIndexKey, -1), 0);
        }
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"pink", "pink", "pink", "mint", "mint", "mint", "pink"}));
    EXPECT_EQ(visual->CurrentColorSchemeIndex(), 0);
    EXPECT_EQ(Engine::Prefs::GetInt(SceneVisual::kSchemeIndexKey), 6);
}

TEST_F(SceneVisualTest, ASpecifiedBackgroundIsNotCounted) {
    // A list of one makes the random choice certain. The vector types are spelled out because the
    // method takes either schemes or resource paths.
    visual->ApplyRandomColorScheme(std::vector<ColorScheme>{kMint});
    EXPECT_EQ(visual->CurrentScheme().name, "mint");
    EXPECT_FALSE(Engine::Prefs::HasKey(SceneVisual::kSchemeIndexKey));
    visual->ApplyRandomColorScheme(std::vector<ColorScheme>{});
    EXPECT_EQ(visual->CurrentScheme().name, "mint") << "an empty list changes nothing";
    visual->ApplyRandomColorScheme(std::vector<std::string>{"Configs/ColorSchemes/NoSuchScheme"});
    EXPECT_TRUE(log().ContainsError("NoSuchScheme"));
    EXPECT_EQ(visual->CurrentScheme().name, "mint");
}

TEST_F(SceneVisualTest, NoSchemesIsLoggedAndKeepsTheColours) {
    visual->ApplyColorScheme(kPink);
    visual->Schemes.clear();
    // With nothing to choose from, the scene counter is not started either, as the missing key
    // shows below.
    visual->ApplyNextColorSchemeWithPeriod(3);
    EXPECT_TRUE(log().ContainsError("no colour scheme"));
    EXPECT_EQ(visual->CurrentScheme().name, "pink");
    EXPECT_FALSE(Engine::Prefs::HasKey(SceneVisual::kSchemeIndexKey));
}

TEST_F(SceneVisualTest, ColoursEaseTenPercentAFrameIntoItsOwnMaterialAndTheHeader) {
    Engine::GameObject* header = Engine::GameObject::Create("Header");
    header->AddComponent<Code::TopHeaderSprite>();
    auto* headerImage = header->AddComponent<Engine::Image>();
    visual->ApplyColorScheme(kPink);
    // Shown colours start at white. For the dark green channel, the target 0.1 gives 1 - 0.9 * 0.1
    // = 0.91 after this frame and 0.91 - 0.81 * 0.1 = 0.829 after the next.
    StepFrames(1);
    const Color bright = Color::Lerp(Color::white, kPink.BackgroundBright, 0.1f);
    const Color dark = Color::Lerp(Color::white, kPink.BackgroundDark, 0.1f);
    EXPECT_EQ(visual->ShownBrightColor(), bright);
    EXPECT_EQ(visual->ShownDarkColor(), dark);
    // The copy keeps one scene's colours out of the other users of the shared material.
    ASSERT_NE(renderer->sharedMaterial(), shared) << "a copy of the shared material";
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_ColorGradientBright"), bright);
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_ColorGradientDark"), dark);
    EXPECT_FALSE(shared->HasColor("_ColorGradientDark"));
    EXPECT_EQ(headerImage->color(), dark);
    StepFrames(1);
    // The second step starts from the colour already shown, so a tenth of the remaining distance
    // is covered and the steps get smaller.
    EXPECT_EQ(visual->ShownDarkColor(), Color::Lerp(dark, kPink.BackgroundDark, 0.1f));
}

// The quad's local z is its distance from the camera. At 90 degrees and z = 5 the height is 2 * 5
// * tan(45) = 10, and the screen's aspect makes the width 10 * 1080 / 2400 = 4.5.
TEST_F(SceneVisualTest, TheBackgroundFillsTheView) {
    struct Case {
        float fieldOfView;
        float z;
        float height;  // 2 z tan(fov / 2), fov in degrees
    };
    const Case cases[] = {{60.0f, 10.0f, 11.547005f}, {90.0f, 5.0f, 10.0f}, {40.0f, 20.0f, 14.558809f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldOfView);
        camera->SetFieldOfView(c.fieldOfView);
        renderer->transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, c.z));
        visual->UpdateBackSize();
        const Engine::Vector3 scale = renderer->transform()->localScale();
        EXPECT_NEAR(scale.y, c.height, 1e-4f);
        EXPECT_NEAR(scale.x, c.height * 1080.0f / 2400.0f, 1e-4f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
    }
}

}  // namespace

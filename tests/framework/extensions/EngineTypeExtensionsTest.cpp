/*
 * Checks helpers that depend on concrete engine types: rect transforms, materials, renderers,
 * canvases and stored templates. The tests build their own objects and set values that differ from
 * the expected ones, so a helper that does nothing is noticed. The lightmap test runs once for
 * each combination of two texture slots and checks that reading and writing choose the same slot.
 * The others cover how far a recursive change reaches and what is returned or logged when the
 * input is null or a template is missing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/extensions/EngineClassesExtension.h"
#include "framework/core/extensions/MaterialExtension.h"
#include "framework/core/extensions/SceneObjectExtension.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::General;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

class EngineTypeExtensionsTest : public Testing::EngineFixture {};

TEST_F(EngineTypeExtensionsTest, FillParentStretchesOnlyRectTransforms) {
    GameObject* parent = GameObject::CreateWith<Engine::RectTransform>("parent");
    GameObject* ui = GameObject::CreateWith<Engine::RectTransform>("ui", parent->transform());
    auto* rect = static_cast<Engine::RectTransform*>(ui->transform());
    // Anchors, offsets and scale all start away from the filled state, so each check below depends
    // on FillParent writing that value.
    rect->SetAnchorMin(Vector2(0.2f, 0.3f));
    rect->SetAnchorMax(Vector2(0.4f, 0.5f));
    rect->SetOffsetMin(Vector2(5.0f, 6.0f));
    rect->SetOffsetMax(Vector2(-7.0f, 8.0f));
    rect->SetLocalScale(Vector3(2.0f, 3.0f, 4.0f));
    EngineClassesExtension::FillParent(rect);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->localScale(), Vector3::one);

    // An ordinary transform has no anchors to stretch. Its scale must survive, which shows that
    // the helper leaves it alone instead of resetting part of it; a null transform is accepted
    // too.
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetLocalScale(Vector3(2.0f, 3.0f, 4.0f));
    EngineClassesExtension::FillParent(plain->transform());
    EXPECT_EQ(plain->transform()->localScale(), Vector3(2.0f, 3.0f, 4.0f));
    EngineClassesExtension::FillParent(nullptr);
}

struct LightmapCase {
    bool hasLightmap, hasAO;
    int expected;  // 0 none, 1 lightmap slot, 2 ambient-occlusion slot
};

// The shared fixture is already a test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base with it.
class LightmapSlotTest : public EngineTypeExtensionsTest, public ::testing::WithParamInterface<LightmapCase> {};

TEST_P(LightmapSlotTest, PrefersLightmapThenAO) {
    const LightmapCase& c = GetParam();
    Engine::Material mat(std::make_shared<Engine::Shader>("Test/Lit"));
    auto lightmap = std::make_shared<Engine::Texture2D>(1, 1);
    auto ao = std::make_shared<Engine::Texture2D>(1, 1);
    if (c.hasLightmap) mat.SetTexture(MaterialExtension::LIGHTMAP_KEY, lightmap);
    if (c.hasAO) mat.SetTexture(MaterialExtension::AO_KEY, ao);
    // Having an occlusion texture is enough here, even when a lightmap is present and wins the
    // lookup below.
    EXPECT_EQ(MaterialExtension::IsAOMaterial(&mat), c.hasAO);
    std::shared_ptr<Engine::Texture> expected = c.expected == 1 ? lightmap : c.expected == 2 ? ao : nullptr;
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(&mat), expected);

    // A new texture object lets the pointer comparisons tell the written slot from the untouched
    // one. With both slots filled, the lightmap is replaced and the occlusion texture stays.
    auto replacement = std::make_shared<Engine::Texture2D>(2, 2);
    MaterialExtension::SetLightmapTexture(&mat, replacement);
    if (c.expected == 1) {
        EXPECT_EQ(mat.GetTexture(MaterialExtension::LIGHTMAP_KEY), replacement);
        if (c.hasAO) {
            EXPECT_EQ(mat.GetTexture(MaterialExtension::AO_KEY), ao);
        }
    } else if (c.expected == 2) {
        EXPECT_EQ(mat.GetTexture(MaterialExtension::AO_KEY), replacement);
    } else {
        // With neither slot present, the write must not create one.
        EXPECT_FALSE(mat.HasProperty(MaterialExtension::LIGHTMAP_KEY));
        EXPECT_FALSE(mat.HasProperty(MaterialExtension::AO_KEY));
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, LightmapSlotTest,
                         ::testing::Values(LightmapCase{true, true, 1}, LightmapCase{true, false, 1},
                                           LightmapCase{false, true, 2}, LightmapCase{false, false, 0}));

TEST_F(EngineTypeExtensionsTest, SortingLayerReachesRenderersAndCanvasesBelow) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* leaf = GameObject::Create("leaf", child->transform());
    auto* rootRenderer = root->AddComponent<Engine::MeshRenderer>();
    auto* canvas = child->AddComponent<Engine::Canvas>();
    auto* leafRenderer = leaf->AddComponent<Engine::MeshRenderer>();
    leafRenderer->SetSortingOrder(9);
    // The inactive child and the leaf below it must still be reached by the recursive call.
    child->SetActive(false);

    // Without an order argument only the layer changes, so the leaf keeps its order of 9.
    SceneObjectExtension::SetSortingLayerRecursively(root, 4);
    EXPECT_EQ(rootRenderer->sortingLayerID(), 4);
    EXPECT_EQ(canvas->sortingLayerID, 4);
    EXPECT_EQ(leafRenderer->sortingLayerID(), 4);
    EXPECT_EQ(leafRenderer->sortingOrder(), 9);

    // Starting at the child leaves the root's renderer on layer 4. The third argument now sets the
    // order as well, replacing the leaf's 9 with 3.
    SceneObjectExtension::SetSortingLayerRecursively(child, 7, 3);
    EXPECT_EQ(rootRenderer->sortingLayerID(), 4);
    EXPECT_EQ(canvas->sortingLayerID, 7);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_EQ(leafRenderer->sortingLayerID(), 7);
    EXPECT_EQ(leafRenderer->sortingOrder(), 3);
    SceneObjectExtension::SetSortingLayerRecursively(nullptr, 1, 1);
}

TEST_F(EngineTypeExtensionsTest, InstantiateCopiesAStoredTemplateUnderTheParent) {
    // The registered function builds the template's content on the object it is given; here that
    // is a single canvas, which the typed call below looks up.
    Engine::Templates::Register("UI/Box", [](GameObject& root) { root.AddComponent<Engine::Canvas>(); });
    GameObject* parent = GameObject::Create("parent");
    GameObject* made = EngineClassesExtension::Instantiate("UI/Box", parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    auto* canvas = EngineClassesExtension::Instantiate<Engine::Canvas>("UI/Box", parent->transform());
    ASSERT_NE(canvas, nullptr);
    // The typed form creates its own copy and returns the component on it, hence a different
    // object and two children under the parent.
    EXPECT_NE(canvas->gameObject(), made);
    EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(EngineTypeExtensionsTest, InstantiateOfAMissingTemplateLogsAndAnswersNone) {
    // The capture has to exist before the calls, since it is what the error check at the end
    // reads.
    Engine::LogCapture capture;
    GameObject* parent = GameObject::Create("parent");
    EXPECT_EQ(EngineClassesExtension::Instantiate("UI/Missing", parent->transform()), nullptr);
    EXPECT_EQ(EngineClassesExtension::Instantiate<Engine::Canvas>("UI/Missing"), nullptr);
    // A failed lookup must not leave an empty object behind under the parent.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(capture.ContainsError("UI/Missing"));
}

}  // namespace

/*
 * Checks how materials store properties by name and when renderers share a material or own a copy.
 * The first tests write, read and copy properties on bare materials. The others follow one rule on
 * renderers: sharedMaterial returns whatever is in the slot, while the first call to material
 * replaces the slot's content with an instance and later calls return that instance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class MaterialTest : public Testing::EngineFixture {};

TEST_F(MaterialTest, PropertiesOfEachKindAreKeptApartAndReadBackNeutralWhenMissing) {
    Material m("Custom/Cream");
    EXPECT_EQ(m.shader(), Shader::Find("Custom/Cream"));
    EXPECT_EQ(m.shader()->name(), "Custom/Cream");
    // These reads come before any write, because they check what a name gives when nothing was set
    // for it.
    EXPECT_FALSE(m.HasProperty("_MainColor"));
    EXPECT_EQ(m.GetColor("_MainColor"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetFloat("_Power"), 0.0f);
    EXPECT_EQ(m.GetMatrix("_ClipToMaskTransform"), Matrix4x4::identity);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(m.GetFloatArray("scales").empty());

    Matrix4x4 clip = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    m.SetMatrix("_ClipToMaskTransform", clip);
    m.SetVector("_MaskBounds", Vector4(-1, -2, 3, 4));
    m.SetColor("_MainColor", Color::red);
    m.SetFloat("_Power", 0.25f);
    m.SetInt("_Mode", 3);
    m.SetFloatArray("scales", {1, 2, 3});
    // Scale and offset are stored under the texture's name even though no texture is set.
    m.SetTextureScale("_MainTex", {2, 3});
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});

    EXPECT_EQ(m.GetMatrix("_ClipToMaskTransform"), clip);
    EXPECT_EQ(m.GetVector("_MaskBounds"), Vector4(-1, -2, 3, 4));
    EXPECT_EQ(m.GetColor("_MainColor"), Color::red);
    // HasProperty finds a name of any kind set here, while the typed checks match only their own
    // kind.
    EXPECT_TRUE(m.HasProperty("_MainColor") && m.HasColor("_MainColor") && !m.HasFloat("_MainColor"));
    EXPECT_EQ(m.GetFloat("_Power"), 0.25f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    // A value set as an int can also be read as a float.
    EXPECT_EQ(m.GetFloat("_Mode"), 3.0f);
    EXPECT_EQ(m.GetFloatArray("scales"), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    // An unset scale reads as 1, not 0, so that it leaves texture coordinates as they are.
    EXPECT_EQ(m.GetTextureScale("_Other"), Vector2(1, 1));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    m.SetMainTextureOffset({0, 1});
    // The main texture calls work on _MainTex. Changing the offset must leave the scale set
    // earlier alone.
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 1));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 3));
}

TEST_F(MaterialTest, CopiesAndCopiedPropertiesAreIndependent) {
    Material original("Standard");
    original.SetColor("_Color", Color::blue);
    original.SetRenderQueue(3000);
    original.EnableKeyword("_EMISSION");
    Material copy(original);
    copy.SetColor("_Color", Color::green);
    // The copy's write to green must not reach the original.
    EXPECT_EQ(original.color(), Color::blue);
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
    EXPECT_EQ(copy.renderQueue(), 3000);
    EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));

    Material other("Unlit");
    other.SetFloat("_Cutoff", 0.5f);
    // Replaces the whole property set instead of merging into it: _Cutoff disappears, _Color
    // arrives, and the shader stays.
    other.CopyPropertiesFromMaterial(original);
    EXPECT_EQ(other.shader()->name(), "Unlit");
    EXPECT_EQ(other.color(), Color::blue);
    EXPECT_FALSE(other.HasProperty("_Cutoff"));
    // A queue of -1 means no own value, so the shader's queue is used, here 2000.
    other.SetRenderQueue(-1);
    EXPECT_EQ(other.renderQueue(), 2000);
}

TEST_F(MaterialTest, RendererMaterialIsAnInstanceOnlyForThatRenderer) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetName("Cream");
    shared->SetColor("_MainColor", Color::white);
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    EXPECT_EQ(a->sharedMaterial(), shared);  // reading the shared one makes no copy
    // This read has a side effect: it makes the copy and puts it in the slot, so sharedMaterial
    // returns the copy from now on.
    auto instance = a->material();
    ASSERT_NE(instance, shared);
    EXPECT_EQ(instance->name(), "Cream (Instance)");
    EXPECT_EQ(a->material(), instance);
    EXPECT_EQ(a->sharedMaterial(), instance);
    instance->SetColor("_MainColor", Color::red);
    EXPECT_EQ(shared->GetColor("_MainColor"), Color::white);
    // The other renderer still holds the original, so the red does not show there.
    EXPECT_EQ(b->sharedMaterial()->GetColor("_MainColor"), Color::white);

    // Assigning a shared material again drops the copy; the next material() copies anew.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), instance);

    // A copied object shares its original's material until it asks for its own.
    auto* copy = Object::Instantiate(b->gameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), shared);
    // Copying for the new object must not change what the source object's renderer holds.
    EXPECT_NE(copy->material(), shared);
    EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(MaterialTest, MaterialsGivesInstancesOfEverySlot) {
    auto first = std::make_shared<Material>("A");
    auto second = std::make_shared<Material>("B");
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({first, second, nullptr});
    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_NE(mats[0], first);
    EXPECT_NE(mats[1], second);
    // An empty slot stays null and keeps its place, so indices still match the slots.
    EXPECT_EQ(mats[2], nullptr);
    // The slots already hold instances, so a second call makes no new ones.
    EXPECT_EQ(r->materials(), mats);
    auto mine = std::make_shared<Material>("C");
    // A material given this way counts as the renderer's own, so material returns it as it is. One
    // given through SetSharedMaterial would be copied.
    r->SetMaterial(mine);
    EXPECT_EQ(r->material(), mine);
    auto* empty = GameObject::Create("e")->AddComponent<MeshRenderer>();
    // With no slots there is nothing to copy, and the result is null.
    EXPECT_EQ(empty->material(), nullptr);
}

}  // namespace

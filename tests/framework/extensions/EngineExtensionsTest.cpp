/*
 * Checks the colour, vector, hierarchy, array and transform helpers against hand-computed values
 * and a small object tree. The colour and vector tests work on plain values and need no scene. The
 * tests on EngineExtensionsTest get a tree that SetUp builds afresh for each of them, with two of
 * its objects switched off, so a result shows whether a search visits inactive objects. Several
 * tests then destroy part of that tree to pin down that a destroyed object is treated like an
 * absent one. SpecialMarker is registered together with its base because the search by run-time
 * type has to recognise a subclass.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Random.h"
#include "framework/core/extensions/ArrayExtension.h"
#include "framework/core/extensions/ColorExtension.h"
#include "framework/core/extensions/EngineClassesExtension.h"
#include "framework/core/extensions/ObjectExtension.h"
#include "framework/core/extensions/SceneObjectExtension.h"
#include "framework/core/extensions/TransformExtension.h"
#include "framework/core/extensions/VectorExtension.h"
#include "runtime/Type.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::General;
using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Hue is in degrees, saturation and brightness are fractions of one. The expected brightness is
// the mean of the largest and the smallest channel: (0.8, 0.6, 0.2) gives (0.8 + 0.2) / 2 = 0.5.
struct HueCase {
    Color color;
    float hue, saturation, brightness;
};

class ColorModelTest : public ::testing::TestWithParam<HueCase> {};

TEST_P(ColorModelTest, HueSaturationBrightness) {
    const HueCase& c = GetParam();
    EXPECT_NEAR(ColorExtension::GetHue(c.color), c.hue, 1e-3f);
    EXPECT_NEAR(ColorExtension::GetSaturation(c.color), c.saturation, 1e-3f);
    EXPECT_NEAR(ColorExtension::GetBrightness(c.color), c.brightness, 1e-3f);
}

// Saturation is the channel spread divided by 1 - |2 * brightness - 1|, so (0.9, 0.7, 0.8) gives
// 0.2 / 0.4 = 0.5. Its hue is 60 * (0.7 - 0.8) / 0.2 = -30, wrapped to 330. Grey has no spread to
// divide by, and hue and saturation must both come out as 0.
INSTANTIATE_TEST_SUITE_P(Colors, ColorModelTest,
                         ::testing::Values(HueCase{{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f}, HueCase{{1, 0, 0, 1}, 0, 1, 0.5f},
                                           HueCase{{0, 1, 0, 1}, 120, 1, 0.5f}, HueCase{{0, 0, 1, 1}, 240, 1, 0.5f},
                                           HueCase{{1, 0, 1, 1}, 300, 1, 0.5f},  // the hue wraps past 0
                                           HueCase{{0.8f, 0.6f, 0.2f, 1}, 40, 0.6f / 1.0f, 0.5f},
                                           HueCase{{0.9f, 0.7f, 0.8f, 1}, 330, 0.2f / 0.4f, 0.8f}));

TEST(ColorExtensionTest, PackedFormsAndHex) {
    EXPECT_EQ(Color32Extension::ToHex(Color32(255, 0, 0, 255)), "#FF0000FF");
    // Half of 255 is 127.5 and has to round up to 128, hex 80; cutting the fraction off would give
    // 7F.
    EXPECT_EQ(ColorExtension::ToHex(Color(0, 0.5f, 1, 1)), "#0080FFFF");
    // The packed number holds alpha in its top byte, followed by red, green and blue, whereas the
    // hex text ends with alpha.
    EXPECT_EQ(Color32Extension::ToUInt(Color32(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    EXPECT_EQ(Color32Extension::ToInt(Color32(0, 0, 0, 255)), static_cast<std::int32_t>(0xFF000000u));
    // A fixed seed makes the twenty colours repeat from run to run, so a failure can be
    // reproduced.
    Engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        Color32 c = Color32Extension::RandomColor();
        // Alpha is overwritten to vary the top byte of the packed number; the largest value, 19 *
        // 13 = 247, still fits a byte.
        c.a = static_cast<std::uint8_t>(i * 13);
        Color32 back = Color32Extension::ToColor32(Color32Extension::ToUInt(c));
        EXPECT_EQ(back.r, c.r);
        EXPECT_EQ(back.g, c.g);
        EXPECT_EQ(back.b, c.b);
        EXPECT_EQ(back.a, c.a);
    }
    // 250 + 10 must stop at 255 instead of wrapping to 4, and alpha is left out of the shift. The
    // float form below follows the same rule with 1 as its limit.
    Color32 shifted = Color32Extension::Shift(Color32(250, 10, 0, 7), 10);
    EXPECT_EQ(shifted.r, 255);
    EXPECT_EQ(shifted.g, 20);
    EXPECT_EQ(shifted.a, 7);
    Color s = ColorExtension::Shift(Color(0.95f, 0.1f, 0, 0.3f), 0.1f);
    EXPECT_FLOAT_EQ(s.r, 1.0f);
    EXPECT_FLOAT_EQ(s.g, 0.2f);
    EXPECT_FLOAT_EQ(s.a, 0.3f);
    Color random = ColorExtension::RandomColor();
    EXPECT_EQ(random.a, 1.0f);
}

TEST(VectorExtensionTest, MixedDimensionsAndClamp) {
    Vector3 clamped = VectorExtension::Clamp(Vector3(5, -5, 0.5f), 0, 1);
    EXPECT_EQ(clamped, Vector3(1, 0, 0.5f));
    // The first operand decides the dimension of the result: a missing z counts as 0 here, and the
    // z of 9 in the subtraction below is dropped.
    EXPECT_EQ(VectorExtension::Add(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(2, 3, 3));
    EXPECT_EQ(VectorExtension::Sub(Vector2(1, 2), Vector3(1, 1, 9)), Vector2(0, 1));
    EXPECT_EQ(VectorExtension::Translate(Vector2(1, 2), 1.0f, 1.0f, 5.0f), Vector3(2, 3, 5));
    EXPECT_EQ(VectorExtension::FlipZ(VectorExtension::SetY(Vector3(1, 2, 3), 7)), Vector3(1, 7, -3));
    EXPECT_TRUE(VectorExtension::CompareTo(Vector3(1, 2, 3), Vector3(1.05f, 2, 3), 0.1f));
    EXPECT_FALSE(VectorExtension::CompareTo(Vector2(1, 2), Vector2(1.1f, 2), 0.1f));  // strictly less
}

class Marker : public Engine::Component {};
class SpecialMarker : public Marker {};

}  // namespace

CREAMLINE_DECLARE_TYPE(SpecialMarker);

// Naming Marker as the base is what lets a search for Marker by run-time type accept a
// SpecialMarker.
CREAMLINE_TYPE(SpecialMarker, "ExtensionTests.SpecialMarker") { b.Base<Marker>(); }

namespace {

class EngineExtensionsTest : public Testing::EngineFixture {
protected:
    // root
    //   a (Marker)
    //     a1 (Marker, inactive)
    //   b (inactive)
    //     b1 (Marker)
    //       leaf
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("root");
        a = GameObject::Create("a", root->transform());
        a1 = GameObject::Create("a1", a->transform());
        b = GameObject::Create("b", root->transform());
        b1 = GameObject::Create("b1", b->transform());
        leaf = GameObject::Create("leaf", b1->transform());
        ma = a->AddComponent<Marker>();
        ma1 = a1->AddComponent<Marker>();
        mb1 = b1->AddComponent<Marker>();
        // Switching off comes after the components are attached. a1 is inactive by its own flag,
        // while b1 and leaf keep theirs and are inactive through b.
        a1->SetActive(false);
        b->SetActive(false);
    }
    GameObject *root, *a, *a1, *b, *b1, *leaf;
    Marker *ma, *ma1, *mb1;
};

TEST_F(EngineExtensionsTest, HierarchySearches) {
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(root), ma);
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(b), mb1);  // inactive objects are searched
    // The list starts with an entry to show that the search appends and does not clear what the
    // caller passed in.
    std::vector<Marker*> all{nullptr};
    SceneObjectExtension::FindComponentsInChildren<Marker>(root, all);
    EXPECT_EQ(all, (std::vector<Marker*>{nullptr, ma, ma1, mb1}));
    // leaf has no Marker, so the answer comes from b1, although the whole branch is inactive. The
    // stricter search below rejects the same b1.
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(leaf), mb1);
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(root), nullptr);

    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(a1), ma);  // not its own
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(leaf), nullptr);  // b1 sits under an inactive parent
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(a), nullptr);

    Marker* found = nullptr;
    EXPECT_TRUE(SceneObjectExtension::TryGetComponentInChildren(root, found));
    EXPECT_EQ(found, ma);
    // found still holds ma from the call before, so the null checked next proves that a failed
    // search clears the output.
    EXPECT_FALSE(SceneObjectExtension::TryGetComponentInChildren(b, found));  // active objects only
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(nullptr), nullptr);
}

// The search by run-time type must answer like the template form above, and the extra side branch
// adds what that form does not show: how a base type and a subclass match.
TEST_F(EngineExtensionsTest, AncestorSearchByRunTimeType) {
    GameObject* side = GameObject::Create("side", root->transform());
    GameObject* side1 = GameObject::Create("side1", side->transform());
    SpecialMarker* special = side->AddComponent<SpecialMarker>();
    const System::Type& marker = System::TypeOf<Marker>();
    const System::Type& specialType = System::TypeOf<SpecialMarker>();
    struct Case {
        const char* name;
        GameObject* obj;
        const System::Type* type;
        Engine::Component* found;
    };
    // side1 carries no component, so both of its matches come from its parent side. The reverse
    // case starts at a1: a plain Marker above it must not satisfy a search for SpecialMarker.
    const std::vector<Case> cases{
        {"parent's, not its own", a1, &marker, ma},
        {"under an inactive parent", leaf, &marker, nullptr},
        {"none above", a, &marker, nullptr},
        {"a subclass matches", side1, &marker, special},
        {"the exact type", side1, &specialType, special},
        {"a base does not match a subclass", a1, &specialType, nullptr},
        {"absent object", nullptr, &marker, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent(c.obj, *c.type), c.found) << c.name;
    // Destroying a takes its child a1 along, so the lookup below starts from an object that no
    // longer counts as present.
    Engine::Object::Destroy(a);
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent(a1, marker), nullptr) << "destroyed object";
    EXPECT_TRUE(SceneObjectExtension::GetAllObjectsInScene(marker).empty());
}

TEST_F(EngineExtensionsTest, RequiredComponentReplacesADestroyedCache) {
    Engine::Ref<Marker> cache;
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(a, cache), ma);
    EXPECT_EQ(cache.Get(), ma);
    // The cache still refers to the destroyed component. The next call has to notice that, attach
    // a new Marker and store it; the last call must then return the stored one instead of adding
    // another.
    Engine::Object::Destroy(ma);
    Marker* fresh = SceneObjectExtension::GetRequiredComponent(a, cache);
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, ma);
    EXPECT_EQ(cache.Get(), fresh);
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(a, cache), fresh);
}

TEST_F(EngineExtensionsTest, NamesLayersAndAbsence) {
    // The path starts with a slash and lists the ancestors from the root down; a null transform
    // gives an empty text.
    EXPECT_EQ(TransformExtension::FullTransformName(leaf->transform()), "/root/b/b1/leaf");
    EXPECT_EQ(TransformExtension::FullTransformName(root->transform()), "/root");
    EXPECT_EQ(TransformExtension::FullTransformName(nullptr), "");

    // The layer reaches b itself and the levels below it, inactive or not, while the sibling a
    // keeps 0.
    SceneObjectExtension::SetLayerRecursively(b, 5);
    EXPECT_EQ(leaf->layer(), 5);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(a->layer(), 0);

    EXPECT_FALSE(ObjectExtension::IsNull(a));
    Engine::Ref<GameObject> ref(a);
    Engine::Object::Destroy(a);
    EXPECT_TRUE(ObjectExtension::IsNull(a));
    EXPECT_TRUE(ObjectExtension::IsNull(ref));
    // A pointer to something that is not an engine object has no destroyed state, so a non-null
    // one is not null here.
    int plain = 0;
    EXPECT_FALSE(ObjectExtension::IsNull(&plain));
    // mb1 still exists, but sits under the inactive b, so an empty list also shows that inactive
    // objects are left out.
    EXPECT_TRUE(SceneObjectExtension::GetAllObjectsInScene<Marker>().empty());
}

TEST_F(EngineExtensionsTest, ArraysOfEngineObjects) {
    std::vector<Engine::Ref<GameObject>> first{Engine::Ref<GameObject>(a), Engine::Ref<GameObject>(b), nullptr};
    std::vector<Engine::Ref<GameObject>> same{Engine::Ref<GameObject>(a), Engine::Ref<GameObject>(b), nullptr};
    std::vector<Engine::Ref<GameObject>> other{nullptr, Engine::Ref<GameObject>(b), Engine::Ref<GameObject>(leaf)};
    EXPECT_TRUE(ArrayExtension::ArrayContains(&first, Engine::Ref<GameObject>(b)));
    EXPECT_FALSE(ArrayExtension::ArrayContains(&first, Engine::Ref<GameObject>(leaf)));
    // first does hold an empty entry, yet an absent object is not reported as contained.
    EXPECT_FALSE(ArrayExtension::ArrayContains(&first, Engine::Ref<GameObject>()));
    EXPECT_FALSE(ArrayExtension::ArrayContains(static_cast<decltype(first)*>(nullptr), Engine::Ref<GameObject>(b)));
    EXPECT_TRUE(ArrayExtension::ArrayEqual(&first, &same));
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&first, &other));
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&other, &first));  // an absent position equals only an absent one
    // first is not edited: its second reference now points to a destroyed object, which turns the
    // array into a, none, none for the comparisons below.
    Engine::Object::Destroy(b);
    EXPECT_FALSE(ArrayExtension::ArrayContains(&first, Engine::Ref<GameObject>(b)));
    std::vector<Engine::Ref<GameObject>> gone{Engine::Ref<GameObject>(a), nullptr, nullptr};
    EXPECT_TRUE(ArrayExtension::ArrayEqual(&first, &gone));  // a destroyed object counts as none
}

TEST_F(EngineExtensionsTest, GlobalScaleAndResets) {
    root->transform()->SetLocalScale(Vector3(2, 4, 0));
    // The local scale is the wanted scale divided by the parent's: 1 / 2 = 0.5 and 1 / 4 = 0.25.
    // The z axis cannot be divided by 0, so its world scale is not checked.
    EngineClassesExtension::SetGlobalScale(a->transform(), Vector3(1, 1, 1));
    EXPECT_EQ(a->transform()->localScale(), Vector3(0.5f, 0.25f, 1.0f));  // a zero parent axis keeps 1
    EXPECT_NEAR(a->transform()->lossyScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(a->transform()->lossyScale().y, 1.0f, 1e-6f);

    a->transform()->SetLocalPosition(Vector3(3, 4, 5));
    EngineClassesExtension::LocalReset(a->transform(), 2);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(a->transform()->localScale(), Vector3::one);

    // A moved and scaled parent separates world from local values: to stand at world x = 0, the
    // child needs local x = (0 - 10) / 2 = -5.
    root->transform()->SetLocalScale(Vector3(2, 2, 2));
    root->transform()->SetPosition(Vector3(10, 0, 0));
    EngineClassesExtension::GlobalReset(a->transform(), 1);
    EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 1));
    EXPECT_NEAR(a->transform()->lossyScale().x, 1.0f, 1e-6f);

    // Setting one axis has to keep the other two, so y and z stay at the 0 and 1 left by the
    // reset.
    TransformExtension::SetGlobalPositionX(a->transform(), 4);
    EXPECT_EQ(a->transform()->position(), Vector3(4, 0, 1));
    TransformExtension::SetLocalPositionY(a->transform(), 3);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 3);
}

TEST_F(EngineExtensionsTest, RootComponentOfAScene) {
    Engine::Scene scene = root->scene();
    // The Marker sits on a, a child of the root object, so the search goes below the scene's
    // roots.
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(scene), ma);
    a->SetActive(false);
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(scene), ma);  // inactive ones are found next
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(Engine::Scene()), nullptr);
}

}  // namespace

/*
 * Checks how a rectangle's size and position follow from anchors, pivot, anchored position and
 * size delta, against numbers worked out by hand. Each parent is sized with fixed values first,
 * since a child's anchors are fractions of the parent's rectangle. The canvas test adds the scale
 * factor that turns canvas units into screen pixels, and the last test starts from an object made
 * without a RectTransform.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class RectTransformTest : public Testing::UiFixture {};

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;       // local, relative to the pivot
    Vector2 expectedCenter;  // local position in the parent (parent pivot at its centre)
};

TEST_F(RectTransformTest, RectAndPlacementFollowAnchorsPivotAndSize) {
    // Parent: 400 x 200 with its pivot in the middle.
    auto* parentGo = Engine::GameObject::CreateWith<RectTransform>("parent");
    auto* parent = static_cast<RectTransform*>(parentGo->transform());
    parent->SetSizeDelta(Vector2(400, 200));
    // Size is the anchor span times the parent's size, plus sizeDelta, and the rectangle starts at
    // minus pivot times size: the stretched case gives 400 - 20 = 380 by 200 - 40 = 160, from
    // (-190, -80). The position is the anchor point seen from the parent's centre, plus
    // anchoredPosition: the corner case gives (-200 + 5, -100 + 5), the top band 100 - 10 = 90 in
    // y.
    const RectCase cases[] = {
        {"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, Rect(-50, -25, 100, 50), {10, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, Rect(-190, -80, 380, 160), {0, 0}},
        {"bottom-left corner pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, Rect(0, 0, 30, 40), {-195, -95}},
        {"top stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, Rect(-200, -30, 400, 30), {0, 90}},
    };
    for (const RectCase& c : cases) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>(c.name, parent);
        // The cast holds because CreateWith<RectTransform> made the object's transform.
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        Rect r = rt->rect();
        EXPECT_FLOAT_EQ(r.x, c.expectedRect.x) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.expectedRect.y) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.expectedRect.width) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.expectedRect.height) << c.name;
        Vector3 p = rt->localPosition();
        EXPECT_NEAR(p.x, c.expectedCenter.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.expectedCenter.y, 1e-4f) << c.name;
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    auto* parentGo = Engine::GameObject::CreateWith<RectTransform>("parent");
    auto* parent = static_cast<RectTransform*>(parentGo->transform());
    parent->SetSizeDelta(Vector2(400, 200));
    auto* child = static_cast<RectTransform*>(Engine::GameObject::CreateWith<RectTransform>("child", parent)->transform());
    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(1, 0));
    child->SetPivot(Vector2(0, 0));
    child->SetSizeDelta(Vector2(-100, 50));
    // The parent grows after the child is set up, so the child's values must follow: its width
    // becomes 600 - 100 = 500, and its pivot sits on the parent's lower-left corner, (-300, -150)
    // from the centre.
    parent->SetSizeDelta(Vector2(600, 300));
    EXPECT_FLOAT_EQ(child->rect().width, 500.0f);
    EXPECT_NEAR(child->localPosition().x, -300.0f, 1e-4f);
    EXPECT_NEAR(child->localPosition().y, -150.0f, 1e-4f);
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndLocalPositionWritesBack) {
    auto* parentGo = Engine::GameObject::CreateWith<RectTransform>("parent");
    auto* parent = static_cast<RectTransform*>(parentGo->transform());
    parent->SetSizeDelta(Vector2(400, 200));
    auto* rt = static_cast<RectTransform*>(Engine::GameObject::CreateWith<RectTransform>("r", parent)->transform());
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(1, 1));
    rt->SetSizeDelta(Vector2::zero);
    // Under full stretch the offsets are insets from the parent's corners, so the width is 400 -
    // 10 - 30 = 360 and the height 200 - 20 - 40 = 140. Setting one offset must leave the other as
    // it was.
    rt->SetOffsetMin(Vector2(10, 20));
    rt->SetOffsetMax(Vector2(-30, -40));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    EXPECT_FLOAT_EQ(rt->rect().width, 360.0f);
    EXPECT_FLOAT_EQ(rt->rect().height, 140.0f);

    rt->SetLocalPosition(Vector3(7, 8, 3));
    EXPECT_NEAR(rt->localPosition().x, 7.0f, 1e-4f);
    EXPECT_NEAR(rt->localPosition().z, 3.0f, 1e-4f);

    // The anchors still span the parent's 400, so a width of 100 takes a size delta of -300, not
    // 100.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_FLOAT_EQ(rt->rect().width, 100.0f);
}

TEST_F(RectTransformTest, CanvasCoversTheScreenSoChildrenAreInScreenPixels) {
    Engine::Canvas* canvas = MakeCanvas("canvas");
    canvas->SetScaleFactor(2.0f);
    // 1000 screen pixels at scale 2 make 500 canvas units.
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 500.0f);
    auto* rt = MakeRect("box", canvas->transform(), Vector2(100, 100), Vector2(50, 50));
    // Canvas units are 2 screen pixels: the box spans (200..300) on screen, measured from the
    // canvas's lower-left (anchors at the canvas's lower-left corner).
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 200.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 300.0f, 1e-3f);
    EXPECT_TRUE(Engine::RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(250, 250)));
    EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(150, 250)));
}

}  // namespace

namespace {

class UiComponentTest : public Testing::UiFixture {};

TEST_F(UiComponentTest, UiComponentsGiveAPlainObjectARectTransform) {
    auto* go = Engine::GameObject::Create("plain");
    // Set before the component arrives, so the last check shows that the scale survives the change
    // to a RectTransform.
    go->transform()->SetLocalScale(Engine::Vector3(2, 2, 2));
    auto* image = go->AddComponent<Engine::Image>();
    ASSERT_NE(image->rectTransform(), nullptr);
    EXPECT_EQ(go->transform(), image->rectTransform());
    EXPECT_EQ(go->transform()->localScale(), Engine::Vector3(2, 2, 2));
}

}  // namespace

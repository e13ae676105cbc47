/*
 * Builds small trees of rectangles under layout groups, runs the layout and checks the edges and
 * sizes the children end up with. Most tests set the group's fields, add children with wished
 * sizes and then force a rebuild; the last one only steps frames and expects the same result.
 * Positions are read through two helpers that turn anchored positions into distances from the
 * group's top left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::LayoutElement;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

class LayoutTest : public Testing::UiFixture {
protected:
    RectTransform* MakeBox(Vector2 size) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>("box");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    // Tests pass -1 for a size they leave open. Children are laid out in the order they are added.
    RectTransform* AddChild(RectTransform* parent, float minW, float prefW, float flexW = -1.0f, float prefH = -1.0f) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>("child", parent);
        auto* e = go->AddComponent<LayoutElement>();
        e->minWidth = minW;
        e->preferredWidth = prefW;
        e->flexibleWidth = flexW;
        e->preferredHeight = prefH;
        return static_cast<RectTransform*>(go->transform());
    }
    // Left edge from the group's left edge, and top edge below the group's top edge.
    static float Left(const RectTransform* c) { return c->anchoredPosition().x - c->sizeDelta().x * c->pivot().x; }
    // Y grows upwards, hence the sign change: y -20, height 30 and pivot 0.5 give -(-20 + 15) = 5.
    static float Top(const RectTransform* c) {
        return -(c->anchoredPosition().y + c->sizeDelta().y * (1.0f - c->pivot().y));
    }
};

struct HorizontalCase {
    const char* name;
    bool expandWidth;
    Engine::TextAnchor alignment;
    std::vector<float> lefts, widths;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPreferredAndFlexibleSizes) {
    // The children need 50 + 60 + 70, plus 20 spacing and 20 padding, so 220 of 300 and 80 to
    // spare. Packed right shifts them by 80, centred by 40, and expansion gives each child 80 / 3
    // = 26.6667 more.
    const HorizontalCase cases[] = {
        {"packed left", false, Engine::TextAnchor::UpperLeft, {10, 70, 140}, {50, 60, 70}},
        {"packed right", false, Engine::TextAnchor::UpperRight, {90, 150, 220}, {50, 60, 70}},
        {"centred", false, Engine::TextAnchor::MiddleCenter, {50, 110, 180}, {50, 60, 70}},
        {"expanded", true, Engine::TextAnchor::UpperLeft, {10, 96.6667f, 193.3333f}, {76.6667f, 86.6667f, 96.6667f}},
    };
    for (const HorizontalCase& c : cases) {
        RectTransform* box = MakeBox(Vector2(300, 100));
        auto* group = box->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        // The order is left, right, top, bottom.
        group->padding = {10, 10, 5, 5};
        group->spacing = 10;
        group->childForceExpandWidth = c.expandWidth;
        group->childAlignment = c.alignment;
        RectTransform* kids[] = {AddChild(box, 0, 50), AddChild(box, 0, 60), AddChild(box, 0, 70)};
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Left(kids[i]), c.lefts[static_cast<std::size_t>(i)], 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(kids[i]->sizeDelta().x, c.widths[static_cast<std::size_t>(i)], 1e-3f) << c.name << " child " << i;
            // Heights fill the padded height (forced expansion), starting under the top padding.
            EXPECT_NEAR(kids[i]->sizeDelta().y, 90.0f, 1e-3f) << c.name;
            EXPECT_NEAR(Top(kids[i]), 5.0f, 1e-3f) << c.name;
        }
        // Axis 0 is the width. The preferred size stays 220 in the expanded case too, as handing
        // out spare room does not change what the group asks for.
        EXPECT_NEAR(group->preferredSize(0), 220.0f, 1e-3f) << c.name;
    }
}

TEST_F(LayoutTest, ShortOfSpaceChildrenShrinkFromPreferredTowardsMinimum) {
    RectTransform* box = MakeBox(Vector2(100, 50));
    auto* group = box->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform* a = AddChild(box, 20, 80);
    RectTransform* b = AddChild(box, 20, 80);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // The minimums add up to 40 and the preferred widths to 160. A width of 100 is halfway
    // between, so each child gets 20 + 0.5 * 60 = 50.
    EXPECT_NEAR(a->sizeDelta().x, 50.0f, 1e-3f);
    EXPECT_NEAR(Left(b), 50.0f, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupWithFitterSizesItsContentAndSkipsIgnoredChildren) {
    RectTransform* box = MakeBox(Vector2(200, 10));
    auto* group = box->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    group->spacing = 4;
    group->padding = {0, 0, 3, 7};
    group->childForceExpandHeight = false;
    auto* fitter = box->gameObject()->AddComponent<Engine::ContentSizeFitter>();
    // The box starts only 10 high, so the height checked below can come only from the fitter
    // taking over the group's preferred height.
    fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = AddChild(box, -1, -1, -1, 30);
    RectTransform* ignored = AddChild(box, -1, -1, -1, 500);
    // Ignored and inactive children must add neither height nor spacing. At 500 each, a mistake
    // would show at once in the box height of 84.
    ignored->GetComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* b = AddChild(box, -1, -1, -1, 40);
    RectTransform* hidden = AddChild(box, -1, -1, -1, 500);
    hidden->gameObject()->SetActive(false);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_NEAR(box->rect().height, 3 + 30 + 4 + 40 + 7, 1e-3f);
    EXPECT_NEAR(Top(a), 3.0f, 1e-3f);
    // Top padding 3, the first child's 30 and one gap of 4; the ignored child between them leaves
    // no second gap.
    EXPECT_NEAR(Top(b), 37.0f, 1e-3f);
    // Only the height expansion was switched off, so the width still fills the box.
    EXPECT_NEAR(a->sizeDelta().x, 200.0f, 1e-3f);
    EXPECT_NEAR(b->sizeDelta().y, 40.0f, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    RectTransform* box = MakeBox(Vector2(400, 300));
    auto* grid = box->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    grid->spacing = Vector2(10, 5);
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(AddChild(box, -1, -1));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // The fifth child is in the second row and second column: one step of 100 + 10 across and one
    // of 50 + 5 down.
    EXPECT_NEAR(Left(kids[4]), 110.0f, 1e-3f);
    EXPECT_NEAR(Top(kids[4]), 55.0f, 1e-3f);
    EXPECT_NEAR(Left(kids[2]), 220.0f, 1e-3f);
    EXPECT_EQ(kids[0]->sizeDelta(), Vector2(100, 50));
    // Two rows need 2 * 50 + 5 = 105, and three columns need 3 * 100 + 2 * 10 = 320.
    EXPECT_NEAR(Engine::LayoutUtility::GetPreferredSize(box, 1), 105.0f, 1e-3f);
    EXPECT_NEAR(Engine::LayoutUtility::GetPreferredSize(box, 0), 320.0f, 1e-3f);

    // The start corner sets the direction of filling, while the alignment places the whole block.
    // With the corner alone the first child would be at 220, not 300.
    grid->startCorner = Engine::GridLayoutGroup::Corner::UpperRight;
    grid->childAlignment = Engine::TextAnchor::UpperRight;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Three columns (320 wide) pushed right leave 80 on the left; the first child is rightmost.
    EXPECT_NEAR(Left(kids[0]), 300.0f, 1e-3f);
    EXPECT_NEAR(Left(kids[2]), 80.0f, 1e-3f);
}

TEST_F(LayoutTest, GroupsRebuildOnceAFrameWithoutBeingAsked) {
    RectTransform* box = MakeBox(Vector2(300, 100));
    auto* group = box->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform* a = AddChild(box, 0, 50);
    RectTransform* b = AddChild(box, 0, 60);
    StepFrames(1);
    EXPECT_NEAR(Left(b), 50.0f, 1e-3f);
    // A plain field write with no call to the group or the rebuilder, so the next frame has to
    // pick up the new width by itself.
    a->GetComponent<LayoutElement>()->preferredWidth = 80;
    StepFrames(1);
    EXPECT_NEAR(Left(b), 80.0f, 1e-3f);
}

}  // namespace

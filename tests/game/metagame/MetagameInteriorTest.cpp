/*
 * Covers the metagame interior, from the choice of objects to their animation. A catalogue of
 * entries with a slot name and an order goes in together with the level held in the inventory;
 * Construct fills the slots directly, while UpToGrade changes the slots whose object differs and
 * reports through a callback. The level is set before these calls because they read it, and frames
 * are stepped where destruction or animation has to take place. The last tests run the squash
 * animation alone and check scale, position and overlay at chosen moments.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/metagame/InteriorUpgradeAnimation.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/shell/Inventory.h"
#include "tests/game/metagame/MetagameSceneFixture.h"

namespace {

using Code::InteriorUpgradeAnimation;
using Standing = std::map<std::string, std::string>;

class MetagameInteriorTest : public Testing::MetagameSceneFixture {};

// The expected map names both slots in each row, with an empty string for a slot in which nothing
// stands.
struct SelectionCase {
    const char* name;
    std::vector<Testing::InteriorEntry> catalogue;
    int level;
    Standing expected;
};

class InteriorSelectionTest : public Testing::MetagameSceneFixture,
                              public ::testing::WithParamInterface<SelectionCase> {
protected:
    // The row's catalogue replaces the default one before the base step goes on to prepare the
    // environment.
    void BeforeEnvironment() override {
        interiors = GetParam().catalogue;
        MetagameSceneFixture::BeforeEnvironment();
    }
};

TEST_P(InteriorSelectionTest, EachSlotShowsItsHighestOrderNotAboveTheLevel) {
    inventory->SetInteriorLevel(GetParam().level);
    // Both markers are made even when the catalogue names just one slot, so a slot without entries
    // shows up as empty and not as absent.
    Code::MetagameRoomConstructor* constructor = MakeInterior({"Counter", "Shelf"});
    constructor->Construct();
    EXPECT_EQ(StandingIn(*constructor), GetParam().expected);
}

// In the last row the level is 5 and the shelf has orders 3 and 1, both allowed; 3 wins although
// it is listed first, so the order decides and not the position. Position counts between equal
// orders, where the later entry wins.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, InteriorSelectionTest,
    ::testing::Values(
        SelectionCase{"BelowTheLowestOrder", {{"c1", "Counter", 1}, {"s2", "Shelf", 2}}, 0, {{"Counter", ""}, {"Shelf", ""}}},
        SelectionCase{"TwoOrdersOfOneSlotAtLevelZero", {{"c0", "Counter", 0}, {"c1", "Counter", 1}}, 0,
                      {{"Counter", "c0"}, {"Shelf", ""}}},
        SelectionCase{"TwoOrdersOfOneSlotAtLevelOne", {{"c0", "Counter", 0}, {"c1", "Counter", 1}}, 1,
                      {{"Counter", "c1"}, {"Shelf", ""}}},
        SelectionCase{"EqualOrdersTheLaterEntryWins", {{"first", "Counter", 1}, {"second", "Counter", 1}}, 3,
                      {{"Counter", "second"}, {"Shelf", ""}}},
        SelectionCase{"CatalogueOrderIsNotGradeOrder", {{"s3", "Shelf", 3}, {"c0", "Counter", 0}, {"s1", "Shelf", 1}},
                      5, {{"Counter", "c0"}, {"Shelf", "s3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetagameInteriorTest, AnEntryWithoutItsPlaceholderIsLoggedAndSkipped) {
    // Level 2 also wants an item for Case, which has no marker in this interior. The logged error
    // must not keep the other two slots from being filled.
    inventory->SetInteriorLevel(2);
    Code::MetagameRoomConstructor* constructor = MakeInterior({"Counter", "Shelf"});
    constructor->Construct();
    EXPECT_TRUE(log().ContainsError("Can not find placeholder for subcategory: Case"));
    EXPECT_EQ(StandingIn(*constructor), (Standing{{"Counter", "counter0"}, {"Shelf", "shelf1"}}));
}

TEST_F(MetagameInteriorTest, ASecondMarkerOfASubcategoryIsLoggedAndTheFirstKept) {
    auto* constructor = MakeInterior({"Counter"});
    auto* second = Engine::GameObject::Create("Second", constructor->transform());
    // The offset tells the two markers apart: a slot at x 0 came from the first, a slot at x 5
    // would have come from this one.
    second->transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
    second->AddComponent<Code::ConstructionPlaceholder>()->subcategory = "Counter";
    constructor->Construct();
    // Stops the test here if the slot list is empty, since the next line indexes it.
    ASSERT_EQ(constructor->Slots().size(), 1u);
    EXPECT_EQ(constructor->Slots()[0]->Position.x, 0.0f) << "the first marker's place";
    EXPECT_TRUE(log().ContainsError("a second placeholder for subcategory: Counter"));
}

TEST_F(MetagameInteriorTest, TheMarkersAreRemovedAndObjectsStandInTheirPlaceUnderTheirParent) {
    inventory->SetInteriorLevel(0);
    auto* constructor = MakeInterior({"Counter"});
    // This pointer is good up to Construct, which takes the slot's position from the marker and
    // then has the marker removed. The move must therefore come first.
    Engine::Transform* marker = constructor->transform()->GetChild(0);
    marker->SetLocalPosition({1.0f, 2.0f, 3.0f});
    constructor->Construct();
    // Gives the markers' destruction a frame to take place before the search for them below.
    StepFrames(1);
    auto slot = constructor->FindSlot("Counter");
    ASSERT_TRUE(slot && slot->InteriorObject);
    EXPECT_EQ(slot->InteriorObject->transform()->parent(), constructor->transform());
    EXPECT_EQ(slot->InteriorObject->transform()->position(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(constructor->GetComponentsInChildren<Code::ConstructionPlaceholder>(true).empty());
}

TEST_F(MetagameInteriorTest, AnItemWithoutATemplateOrThatIsNoInteriorObjectLeavesItsSlotEmpty) {
    // Two different failures are set up. shelf1 gets a template that builds a bare object without
    // the interior component, and counter0 loses its template. Each has its own error text, and
    // both must end in an empty slot.
    Engine::Templates::Register("Test/Interior/shelf1", [](Engine::GameObject&) {});
    Engine::Templates::Unregister("Test/Interior/counter0");
    inventory->SetInteriorLevel(1);
    auto* constructor = MakeInterior({"Counter", "Shelf"});
    constructor->Construct();
    EXPECT_EQ(StandingIn(*constructor), (Standing{{"Counter", ""}, {"Shelf", ""}}));
    EXPECT_TRUE(log().ContainsError("'counter0' has no template"));
    EXPECT_TRUE(log().ContainsError("'shelf1' is no interior object"));
}

TEST_F(MetagameInteriorTest, TheBalancesFixedGradeOverridesTheStoredOneAndSaves) {
    Code::BalanceDataProvider::Clear();
    auto data = std::make_shared<Code::BalanceData>();
    // The fixed grade of 2 has to win over the 0 that is stored in the inventory below.
    data->barGradeLevel = 2;
    Code::BalanceDataProvider::Create(data);
    inventory->SetInteriorLevel(0);
    // Saving now gives a stored text for level 0 to compare with; Construct has to write a
    // different one.
    inventory->Save();
    const std::string stored = Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY);
    auto* constructor = MakeInterior({"Counter", "Shelf", "Case"});
    constructor->Construct();
    EXPECT_EQ(inventory->InteriorLevel(), 2);
    EXPECT_NE(Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY), stored) << "saved";
    // case2 needs level 2, so its presence shows that the override took effect before the objects
    // were chosen.
    EXPECT_EQ(StandingIn(*constructor)["Case"], "case2");
}

TEST_F(MetagameInteriorTest, MaxGradeIsTheHighestOrderAndMinusOneLoggedOnceWithoutInteriorObjects) {
    auto* constructor = MakeInterior({"Counter"});
    constructor->Construct();
    EXPECT_EQ(constructor->GetMaxGradeLevel(), 2);

    // Registers an empty catalogue under the same path and then makes a new content manager, so
    // that the second interior works from the empty one.
    Testing::RegisterContentLibrary(config->GetContentLibraryPath(), {});
    env->Content = std::make_shared<Code::ContentManager>(config->GetContentLibraryPath());
    auto* empty = MakeInterior({"Counter"});
    empty->Construct();
    EXPECT_EQ(empty->GetMaxGradeLevel(), -1);
    // Asked twice on purpose: the answer stays -1, and the count below allows a single log line
    // for Construct and both calls together.
    EXPECT_EQ(empty->GetMaxGradeLevel(), -1);
    std::size_t logged = 0;
    for (const auto& entry : log().Entries())
        if (entry.message.find("no interior object") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
}

TEST_F(MetagameInteriorTest, AnAnimatedUpgradeFinishesOnceAfterTheOneChangingSlot) {
    inventory->SetInteriorLevel(1);
    auto* constructor = MakeInterior({"Counter", "Shelf", "Case"});
    constructor->Construct();
    StepFrames(1);
    // counter0 and shelf1 are still the best choices at level 2, so the Case slot alone changes.
    // The snapshot is compared at the end to show that the other two kept their objects' names.
    const auto before = StandingIn(*constructor);
    inventory->SetInteriorLevel(2);
    int finished = 0;
    constructor->UpToGrade(System::Action<>([&finished] { ++finished; }), true);
    EXPECT_EQ(finished, 0) << "two slots report at once, the third has not";
    StepFrames(9, 0.05f);  // 0.45 s into the new case's growth
    EXPECT_EQ(finished, 0);
    StepFrames(12, 0.05f);  // past 0.5 s of creation
    EXPECT_EQ(finished, 1);
    // Another full second shows that the callback is not repeated once the slot has settled.
    StepFrames(20, 0.05f);
    EXPECT_EQ(finished, 1);
    auto after = StandingIn(*constructor);
    EXPECT_EQ(after["Counter"], before.at("Counter"));
    EXPECT_EQ(after["Shelf"], before.at("Shelf"));
    EXPECT_EQ(after["Case"], "case2");
}

// Two orders share one slot here, so a higher grade has to remove an object before it can place
// the next. The catalogue is set before the base set-up, which would otherwise work with the
// default.
class ReplacingInteriorTest : public Testing::MetagameSceneFixture {
protected:
    void SetUp() override {
        interiors = {{"counter0", "Counter", 0}, {"counter1", "Counter", 1}};
        MetagameSceneFixture::SetUp();
    }
};

TEST_F(ReplacingInteriorTest, AReplacedObjectShrinksFirstThenTheNewOneGrows) {
    inventory->SetInteriorLevel(0);
    auto* constructor = MakeInterior({"Counter"});
    constructor->Construct();
    StepFrames(1);
    auto slot = constructor->FindSlot("Counter");
    // A copied reference keeps following the old object after the slot has moved on, and it reads
    // as false once that object is destroyed.
    const Engine::Ref<Code::InteriorObjectAsset> old = slot->InteriorObject;
    inventory->SetInteriorLevel(1);
    int finished = 0;
    constructor->UpToGrade(System::Action<>([&finished] { ++finished; }), true);
    // After 0.25 s the old object is still there; at 0.65 s it is gone and the slot already names
    // counter1, but the callback has not come. At 1.25 s the growth is over as well and the
    // callback has come once.
    StepFrames(5, 0.05f);
    EXPECT_TRUE(old) << "the old object still shrinks";
    StepFrames(8, 0.05f);
    EXPECT_FALSE(old);
    EXPECT_EQ(slot->CurrentGradeElement->Info.Name, "counter1");
    EXPECT_EQ(finished, 0);
    StepFrames(12, 0.05f);
    EXPECT_EQ(finished, 1);
}

TEST_F(MetagameInteriorTest, WithNothingWantedAnAnimatedUpgradeFinishesAtOnce) {
    inventory->SetInteriorLevel(-1);
    auto* constructor = MakeInterior({"Counter"});
    constructor->Construct();
    int finished = 0;
    // With level -1 no slot has anything to change, so the callback comes inside the call, before
    // any frame. A caller that waits for it would otherwise wait for good.
    constructor->UpToGrade(System::Action<>([&finished] { ++finished; }), true);
    EXPECT_EQ(finished, 1);
}

// ---- the squash ----

struct SquashCase {
    InteriorUpgradeAnimation::State state;
    // Seconds since Play. Both curves last one second, so this is also the share of the animation
    // that has passed.
    float at;
    float scale;
    // Overlay strength. In these rows it is the square of the missing scale: a scale of 0.5 gives
    // 0.5 times 0.5, or 0.25.
    float power;
};

class SquashTest : public Testing::EngineFixture, public ::testing::WithParamInterface<SquashCase> {};

TEST_P(SquashTest, ScalePositionAndOverlayFollowTheCurveAndStep) {
    const SquashCase& c = GetParam();
    auto* object = Engine::GameObject::Create("Object");
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>("Test"));
    auto* animation = object->AddComponent<InteriorUpgradeAnimation>();
    // The pivot point has to stay where it is while the object is squashed, so y moves by 2 times
    // (1 - scale). At a scale of 0.5 the object sits at y 1, and 1 + 0.5 * 2 is again 2.
    animation->pivot = {0.0f, 2.0f, 0.0f};
    animation->CreatingScaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    animation->DestroyScaleCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    StepFrames(1);
    int finished = 0;
    animation->Play(c.state, System::Action<>([&finished] { ++finished; }));
    if (c.at > 0.0f) StepFrames(1, c.at);
    // Play applies the first moment at once, before any frame. The scale is then a tiny positive
    // number and not zero, so this row checks that exact value and leaves without reading its own
    // scale and power.
    if (c.at == 0.0f && c.state == InteriorUpgradeAnimation::State::Creating) {
        EXPECT_FLOAT_EQ(object->transform()->localScale().y, 0.000001f);
        EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 2.0f);
        return;
    }
    // A frame of zero length lets the animation update without moving time on, so the opening
    // values can be read.
    if (c.at == 0.0f) StepFrames(1, 0.0f);
    EXPECT_NEAR(animation->Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(object->transform()->localScale().y, c.scale, 1e-4f);
    EXPECT_NEAR(object->transform()->localPosition().y, 2.0f * (1.0f - c.scale), 1e-4f);
    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    EXPECT_NEAR(renderer->materials()[0]->GetFloat(InteriorUpgradeAnimation::kOverlapedPower), c.power, 1e-4f);
    EXPECT_EQ(renderer->materials()[0]->GetColor(InteriorUpgradeAnimation::kOverlapedColor), Engine::Color::white);
    const bool done = c.at >= 1.0f;
    EXPECT_EQ(finished, done ? 1 : 0);
    EXPECT_EQ(animation->CurrentState(), done ? InteriorUpgradeAnimation::State::Staying : c.state);
    // Another 1.5 s carries the unfinished rows past their end and gives the finished ones a
    // chance to report twice. Both kinds must end with a single callback.
    StepFrames(3, 0.5f);
    EXPECT_EQ(finished, 1);
}

// Creating runs the scale from 0 to 1 and Destroying runs it back. Rows with the same scale share
// the same power, whichever way they run.
INSTANTIATE_TEST_SUITE_P(
    Moments, SquashTest,
    ::testing::Values(SquashCase{InteriorUpgradeAnimation::State::Creating, 0.0f, 0.0f, 1.0f},
                      SquashCase{InteriorUpgradeAnimation::State::Creating, 0.5f, 0.5f, 0.25f},
                      SquashCase{InteriorUpgradeAnimation::State::Creating, 1.0f, 1.0f, 0.0f},
                      SquashCase{InteriorUpgradeAnimation::State::Destroying, 0.0f, 1.0f, 0.0f},
                      SquashCase{InteriorUpgradeAnimation::State::Destroying, 0.5f, 0.5f, 0.25f},
                      SquashCase{InteriorUpgradeAnimation::State::Destroying, 1.0f, 0.0f, 1.0f}));

TEST_F(SquashTest, ACurveOfNoLengthFinishesOnTheSpot) {
    auto* animation = Engine::GameObject::Create("Object")->AddComponent<InteriorUpgradeAnimation>();
    // The curve starts and ends at time 0 with the value 1, so it has no length to play through.
    // Play has to finish inside the call and leave the full scale. The object has no renderer
    // either, so the animation must cope without one.
    animation->CreatingScaleCurve = Engine::AnimationCurve::Constant(0.0f, 0.0f, 1.0f);
    int finished = 0;
    animation->Play(InteriorUpgradeAnimation::State::Creating, System::Action<>([&finished] { ++finished; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(animation->CurrentState(), InteriorUpgradeAnimation::State::Staying);
    EXPECT_FLOAT_EQ(animation->transform()->localScale().y, 1.0f);
}

}  // namespace

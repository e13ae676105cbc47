/*
 * Checks a component that switches a tree of objects between named views, each a list of recorded
 * transforms, and stores the name of the chosen view as a setting. The fixture builds a rig with a
 * camera under it, and the camera's x position tells which view was applied. Tests that begin with
 * a stored view write the preference before they create the environment, then step a frame so that
 * the component starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/GameplayRules.h"
#include "game/shell/Env.h"
#include "game/shell/TransformsTreeSerializerComponent.h"
#include "tests/game/shell/StarterFixture.h"

namespace {

using Engine::Vector3;
using Tarv::TransformsTreeSerializer;
using Tarv::TransformsTreeSerializerComponent;

class TransformsTreeSerializerTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        rig = Engine::GameObject::Create("Rig");
        camera = Engine::GameObject::Create("Camera", rig->transform());
    }

    // A view that puts the camera at `x`.
    TransformsTreeSerializer::TransformVariant View(const std::string& name, float x) const {
        TransformsTreeSerializer::TransformVariant view;
        view.Name = name;
        TransformsTreeSerializer::TransformInfo info;
        info.Transform = Engine::Ref<Engine::Transform>(camera->transform());
        info.LocalPosition = Vector3(x, 0, 0);
        view.Data.push_back(info);
        return view;
    }

    TransformsTreeSerializerComponent* MakeSwitcher(std::vector<std::string> names) {
        // The views reach the component only after it has been added, so tests of its start-up
        // step one frame before they look at the result.
        auto* switcher = rig->AddComponent<TransformsTreeSerializerComponent>();
        // The first view puts the camera at x = 1, the second at 2 and so on. None uses 0, where a
        // new camera stands, so a view that was not applied cannot pass for one that was.
        float x = 1;
        for (const std::string& name : names) switcher->Variants.push_back(View(name, x++));
        return switcher;
    }

    // Reads through the environment's instance without a check, so call it only after Env::Create.
    static std::optional<std::string> StoredView() {
        return Code::Env::Instance()->Rules->CameraView.Value();
    }

    Engine::GameObject* rig = nullptr;
    Engine::GameObject* camera = nullptr;
};

TEST_F(TransformsTreeSerializerTest, AStoredViewThatMatchesNoneFallsBackToTheFirstAndIsStored) {
    // "7" is the name of neither view, so the component has to choose one by itself.
    Engine::Prefs::SetString("CameraView", "7");
    Code::Env::Create(config);
    TransformsTreeSerializerComponent* switcher = MakeSwitcher({"0", "1"});
    StepFrames(1);
    EXPECT_EQ(switcher->CurrentVariantName, "0");
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(StoredView(), std::optional<std::string>("0"));
    // The fallback must reach the preferences too and not only the setting, or the unknown name
    // would still be there to be read.
    EXPECT_EQ(Engine::Prefs::GetString("CameraView"), "0");
}

TEST_F(TransformsTreeSerializerTest, TheStoredViewIsAppliedAtStart) {
    Engine::Prefs::SetString("CameraView", "1");
    Code::Env::Create(config);
    MakeSwitcher({"0", "1"});
    StepFrames(1);
    // View "1" is the second in the list and so was built with x = 2; the stored text is matched
    // against names.
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(2, 0, 0));
}

TEST_F(TransformsTreeSerializerTest, NextViewCyclesAndRestartsAtTheFirstForAnUnknownName) {
    Code::Env::Create(config);
    TransformsTreeSerializerComponent* switcher = MakeSwitcher({"0", "1", "2"});
    struct Case {
        const char* current;
        const char* next;
    };
    // The current name is set by hand in each row. After "2", the last view, the cycle wraps to
    // "0"; an empty or unknown name also leads to "0".
    const Case cases[] = {{"", "0"}, {"0", "1"}, {"1", "2"}, {"2", "0"}, {"gone", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        switcher->CurrentVariantName = c.current;
        switcher->ApplyNextVariant();
        EXPECT_EQ(switcher->CurrentVariantName, c.next);
        EXPECT_EQ(StoredView(), std::optional<std::string>(c.next));
    }
    // The last row ended on view "0", which has x = 1, so the camera was really moved and not only
    // the name changed.
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(TransformsTreeSerializerTest, WithoutViewsNothingHappens) {
    Code::Env::Create(config);
    TransformsTreeSerializerComponent* switcher = MakeSwitcher({});
    StepFrames(1);
    switcher->ApplyNextVariant();
    switcher->ApplyVariant("0");
    EXPECT_EQ(switcher->CurrentVariantName, "");
    EXPECT_EQ(StoredView(), std::optional<std::string>("0")) << "the default stays";
}

TEST_F(TransformsTreeSerializerTest, ADestroyedRecordedObjectIsSkipped) {
    TransformsTreeSerializerComponent* switcher = MakeSwitcher({"0"});
    auto* lamp = Engine::GameObject::Create("Lamp", rig->transform());
    TransformsTreeSerializer::TransformInfo lampInfo;
    lampInfo.Transform = Engine::Ref<Engine::Transform>(lamp->transform());
    // The entry of the lamp goes before the camera's. A loop that stopped at the destroyed object,
    // instead of skipping it, would leave the camera where it was.
    switcher->Variants[0].Data.insert(switcher->Variants[0].Data.begin(), lampInfo);
    Engine::Object::Destroy(lamp);
    switcher->ApplyVariant("0");  // no environment: applied, not stored
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(TransformsTreeSerializerTest, RecordingTakesTheTreeEachObjectBeforeItsChildren) {
    auto* a = Engine::GameObject::Create("A", camera->transform());
    auto* b = Engine::GameObject::Create("B", rig->transform());
    auto* a1 = Engine::GameObject::Create("A1", a->transform());
    a1->transform()->SetLocalScale(Vector3(2, 2, 2));
    // Starts with one old entry for the camera. Recording must replace it: the order below has
    // five names and the camera only once.
    TransformsTreeSerializer::TransformVariant view = View("old", 9);
    TransformsTreeSerializer::FillVariantByCurrentState(view, rig->transform());
    std::vector<std::string> order;
    for (const auto& info : view.Data) order.push_back(info.Transform->gameObject()->name());
    // The order follows the tree and not creation: B was created before A1 but comes last, since
    // Camera's whole branch is finished first. Index 3 is therefore A1, the object that was
    // scaled.
    EXPECT_EQ(order, (std::vector<std::string>{"Rig", "Camera", "A", "A1", "B"}));
    EXPECT_EQ(view.Data[3].LocalScale, Vector3(2, 2, 2));
    (void)b;
}

}  // namespace

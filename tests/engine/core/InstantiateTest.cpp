#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;

// Holds a value and a handle into its own hierarchy; reads both when created.
class Holder : public Component {
public:
    int speed = 1;
    Ref<Transform> target;
    int speedSeenAtCreate = -1;
    bool sawChild = false;

protected:
    void OnCreate() override {
        Component::OnCreate();
        speedSeenAtCreate = speed;
        sawChild = GetComponentInChildren<Recorder>(true) != nullptr;
    }
    void RemapReferences(const CloneMap& map) override {
        Component::RemapReferences(map);
        target = map.Map(target);
    }
};

class InstantiateTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLines().clear();
        Templates::Register("UI/Boxes/Box", [](GameObject& root) {
            auto* holder = root.AddComponent<Holder>();
            holder->speed = 7;
            auto* child = GameObject::Create("Child", root.transform());
            child->AddComponent<Recorder>()->label = "child";
            holder->target = child->transform();
            root.transform()->SetLocalPosition({1, 2, 3});
        });
    }
};

TEST_F(InstantiateTest, TemplateCopyIsNamedAfterItAndHooksSeeTheBuiltHierarchy) {
    auto box = Templates::Find("UI/Boxes/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "Box");
    EXPECT_EQ(Templates::Find("UI/Boxes/Missing"), nullptr);
    GameObject* a = Object::Instantiate(*box);
    GameObject* b = Object::Instantiate(*box);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Box(Clone)");
    auto* holder = a->GetComponent<Holder>();
    EXPECT_EQ(holder->speedSeenAtCreate, 7);
    EXPECT_TRUE(holder->sawChild);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(a->transform()->GetChild(0), b->transform()->GetChild(0));
    EXPECT_THAT(HookLines(), ElementsAre("child:create", "child:enable", "child:create", "child:enable"));
}

TEST_F(InstantiateTest, TemplateUnderAParentOrAtAPlace) {
    auto box = Templates::Find("UI/Boxes/Box");
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* under = Object::Instantiate(*box, parent->transform());
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    EXPECT_EQ(under->transform()->position(), Vector3(11, 2, 3));

    Quaternion turn = Quaternion::Euler(0, 90, 0);
    GameObject* placed = Object::Instantiate(*box, Vector3(5, 5, 5), turn, parent->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 5));
    EXPECT_EQ(placed->transform()->rotation(), turn);

    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    HookLines().clear();
    GameObject* inactive = Object::Instantiate(*box, hidden->transform());
    EXPECT_FALSE(inactive->activeInHierarchy());
    EXPECT_THAT(HookLines(), ElementsAre("child:create"));  // created, never enabled
}

TEST_F(InstantiateTest, LiveCopyIsDeepWithComponentStateAndInnerReferencesRemapped) {
    auto* original = GameObject::Create("Card");
    original->SetTag("Card");
    original->SetLayer(5);
    auto* holder = original->AddComponent<Holder>();
    holder->speed = 42;
    auto* child = GameObject::Create("Face", original->transform());
    auto* recorder = child->AddComponent<Recorder>();
    recorder->label = "face";
    recorder->value = 9;
    recorder->SetEnabled(false);
    holder->target = child->transform();
    auto* outside = GameObject::Create("Outside");
    auto* grandChild = GameObject::Create("Corner", child->transform());
    grandChild->SetActive(false);
    original->transform()->SetPosition({3, 0, 0});
    HookLines().clear();

    GameObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    EXPECT_EQ(copy->tag(), "Card");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->position(), Vector3(3, 0, 0));
    auto* copiedHolder = copy->GetComponent<Holder>();
    ASSERT_NE(copiedHolder, holder);
    EXPECT_EQ(copiedHolder->speed, 42);
    EXPECT_EQ(copiedHolder->speedSeenAtCreate, 42);
    Transform* copiedFace = copy->transform()->Find("Face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_EQ(copiedHolder->target.Get(), copiedFace);  // points into the copy, not the original
    auto* copiedRecorder = copiedFace->gameObject()->GetComponent<Recorder>();
    EXPECT_EQ(copiedRecorder->value, 9);
    EXPECT_FALSE(copiedRecorder->enabled());
    EXPECT_EQ(copiedFace->gameObject()->name(), "Face");
    EXPECT_FALSE(copy->transform()->Find("Face/Corner")->gameObject()->activeSelf());
    EXPECT_THAT(HookLines(), ElementsAre("face:create"));

    holder->target = outside->transform();
    GameObject* second = Object::Instantiate(original);
    EXPECT_EQ(second->GetComponent<Holder>()->target.Get(), outside->transform());  // outside stays as is
}

TEST_F(InstantiateTest, CopyOfAComponentAnswersTheMatchingComponentUnderTheParent) {
    auto* original = GameObject::Create("Item");
    original->AddComponent<Recorder>()->label = "first";
    auto* second = original->AddComponent<Recorder>();
    second->label = "second";
    auto* parent = GameObject::Create("List");
    original->transform()->SetLocalPosition({0, 1, 0});
    parent->transform()->SetPosition({0, 10, 0});
    Recorder* copy = Object::Instantiate(second, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "second");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 11, 0));  // the original's local place
    EXPECT_EQ(copy->gameObject()->name(), "Item(Clone)");
}

TEST_F(InstantiateTest, DestroyedOriginalIsLoggedAndGivesNone) {
    auto* original = GameObject::Create("Gone");
    Object::Destroy(original);
    EXPECT_EQ(Object::Instantiate(original), nullptr);
    EXPECT_TRUE(log().ContainsError("instantiate"));
}

}  // namespace

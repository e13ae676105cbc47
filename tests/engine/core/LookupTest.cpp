/*
 * Checks how components and objects are found: by base type, exact type or interface, down and up
 * the hierarchy, and by name, path, tag or type over the loaded scenes. The fixture builds one
 * small tree with a labelled Recorder on each object, and the tests compare lists of labels, so
 * both the members of a result and their order are checked. The tree is built again for each test,
 * which lets a test change a tag or destroy an object freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::Recorder;
using ::testing::ElementsAre;

class Special : public Recorder {};

// An interface that is not a component, found on components that also implement it.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Clicks() const = 0;
};
class ClickTarget : public Engine::Component, public IClickable {
public:
    int Clicks() const override { return 3; }
};

// Keeps the order of the lookup, so ElementsAre on the result also checks the order. The pointers
// are read at once and must not be null.
std::vector<std::string> Labels(const std::vector<Recorder*>& found) {
    std::vector<std::string> labels;
    for (Recorder* r : found) labels.push_back(r->label);
    return labels;
}

class LookupTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // root(r) - a(a, special s) - a1(a1, inactive)
        //         - b(b)
        root = GameObject::Create("Root");
        root->AddComponent<Recorder>()->label = "r";
        a = GameObject::Create("A", root->transform());
        a->AddComponent<Recorder>()->label = "a";
        a->AddComponent<Special>()->label = "s";
        a1 = GameObject::Create("A1", a->transform());
        a1->AddComponent<Recorder>()->label = "a1";
        // a1 is the one inactive object of the tree; every difference between a lookup with and
        // without the true argument comes from it or from what a test puts below it.
        a1->SetActive(false);
        b = GameObject::Create("B", root->transform());
        b->AddComponent<Recorder>()->label = "b";
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
};

TEST_F(LookupTest, ByBaseTypeOrByExactType) {
    // Both components on a match Recorder, since Special derives from it; the one added first is
    // returned.
    EXPECT_EQ(a->GetComponent<Recorder>()->label, "a");
    EXPECT_EQ(a->GetComponent<Special>()->label, "s");
    EXPECT_EQ(a->GetComponentExact<Special>()->label, "s");
    EXPECT_EQ(a->GetComponentExact<Recorder>()->label, "a");
    EXPECT_EQ(b->GetComponentExact<Special>(), nullptr);
    EXPECT_THAT(Labels(a->GetComponents<Recorder>()), ElementsAre("a", "s"));
    EXPECT_NE(a->GetComponent<Component>(), nullptr);  // the Transform
}

TEST_F(LookupTest, ByAnInterfaceTheComponentAlsoImplements) {
    b->AddComponent<ClickTarget>();
    // This object is active itself but sits below the inactive a1, so only the search that
    // includes inactive objects counts it: 1 without, 2 with.
    GameObject::Create("Inactive", a1->transform())->AddComponent<ClickTarget>();
    ASSERT_NE(b->GetComponent<IClickable>(), nullptr);
    EXPECT_EQ(b->GetComponent<IClickable>()->Clicks(), 3);
    EXPECT_EQ(a->GetComponent<IClickable>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<IClickable>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<IClickable>(true).size(), 2u);
}

TEST_F(LookupTest, InChildrenAndParentsWithAndWithoutInactiveObjects) {
    // Depth first: an object's own components in the order they were added, then its children in
    // turn, so a's whole branch comes before b.
    EXPECT_THAT(Labels(root->GetComponentsInChildren<Recorder>()), ElementsAre("r", "a", "s", "b"));
    EXPECT_THAT(Labels(root->GetComponentsInChildren<Recorder>(true)), ElementsAre("r", "a", "s", "a1", "b"));
    EXPECT_EQ(a1->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Recorder>(true)->label, "a1");
    EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a");  // its own object is inactive
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(true)->label, "a1");
    // The upward search starts at the object itself and goes on to the root, so the nearest
    // object's components come first.
    EXPECT_THAT(Labels(a->GetComponentsInParent<Recorder>()), ElementsAre("a", "s", "r"));
    // The only Special is on a, a sibling of b, and siblings are not on the way up.
    EXPECT_EQ(b->GetComponentInParent<Special>(), nullptr);
}

TEST_F(LookupTest, FindByNameTagAndTypeInLoadedScenes) {
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);  // inactive
    EXPECT_EQ(GameObject::Find("Root/A"), a);
    EXPECT_EQ(GameObject::Find("/Root/B"), b);
    EXPECT_EQ(GameObject::Find("Root/A/A1"), nullptr);
    b->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_TRUE(b->CompareTag("Player"));
    EXPECT_THAT(Labels(Object::FindObjectsOfType<Recorder>()), ElementsAre("r", "a", "s", "b"));
    EXPECT_THAT(Labels(Object::FindObjectsOfType<Recorder>(true)), ElementsAre("r", "a", "s", "a1", "b"));
    EXPECT_EQ(Object::FindObjectOfType<Special>()->label, "s");
    // Root, A and B; the inactive A1 is left out.
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);
    Object::Destroy(a);
    // No frame is stepped after Destroy, so a destroyed object leaves the searches at once, and
    // its child a1 goes with it even when inactive objects are included.
    EXPECT_THAT(Labels(Object::FindObjectsOfType<Recorder>(true)), ElementsAre("r", "b"));
}

TEST_F(LookupTest, AddingToADestroyedObjectFailsWithAnError) {
    Object::Destroy(b);
    // The test still calls through b after Destroy, so it relies on the object staying readable
    // until a later step; no frame may be stepped in between.
    EXPECT_EQ(b->AddComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log().ContainsError("destroyed"));
}

}  // namespace

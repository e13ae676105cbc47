/*
 * Checks the transform hierarchy: world and local values, parent and sibling links, root lists,
 * replacement of a transform by a derived kind, and change tracking. Most tests build a small tree
 * with Make, whose values are local to the given parent, change one thing, and compare the result
 * with numbers that can be worked out by hand. World values depend on the whole chain of parents,
 * so the parents are often turned or scaled to make a mix-up of the two spaces visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
}

class TransformTest : public Testing::EngineFixture {
protected:
    // The parent is linked at creation and the values are set afterwards as local ones, so they
    // are not converted from world space. Without a parent they are world values as well.
    Transform* Make(const char* name, Vector3 position, Vector3 euler, Vector3 scale, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(position);
        t->SetLocalRotation(Quaternion::Euler(euler));
        t->SetLocalScale(scale);
        return t;
    }
};

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldTransform) {
    struct Case {
        const char* name;
        bool worldPositionStays;
    };
    // Each case builds its own pair, since reparenting alters the child for good.
    for (Case c : {Case{"keep world", true}, Case{"keep local", false}}) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("P", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
        Transform* child = Make("C", {1, 2, 3}, {0, 0, 30}, {1, 1, 1});
        Vector3 worldBefore = child->position();
        Quaternion rotationBefore = child->rotation();
        child->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(child->parent(), parent);
        if (c.worldPositionStays) {
            EXPECT_EQ(child->position(), worldBefore);
            EXPECT_EQ(child->rotation(), rotationBefore);
            EXPECT_EQ(child->lossyScale(), Vector3(1, 1, 1));
            // The parent doubles sizes, so the child's own scale has to drop to 0.5 to keep a
            // world scale of 1.
            EXPECT_EQ(child->localScale(), Vector3(0.5f, 0.5f, 0.5f));
        } else {
            // Scaling gives (2,4,6), the turn carries z to x and x to -z for (6,4,-2), and the
            // parent's position adds 10 to x: (16,4,-2).
            EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));
            // (1,2,3) scaled by 2, turned 90 degrees about y, moved by (10,0,0).
            EXPECT_EQ(child->position(), Vector3(10 + 6, 4, -2));
            EXPECT_EQ(child->lossyScale(), Vector3(2, 2, 2));
        }
    }
}

TEST_F(TransformTest, MatricesAndPointConversionsRoundTrip) {
    Transform* a = Make("A", {1, -2, 3}, {10, 20, 30}, {1, 2, 3});
    Transform* b = Make("B", {0, 5, 0}, {-40, 15, 5}, {0.5f, 0.5f, 2}, a);
    // The scales multiply per axis: 1 * 0.5, 2 * 0.5 and 3 * 2.
    EXPECT_EQ(b->lossyScale(), Vector3(0.5f, 1, 6));
    EXPECT_TRUE((b->localToWorldMatrix() * b->worldToLocalMatrix()) == Matrix4x4::identity);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-7, 0.5f, 11)}) {
        EXPECT_EQ(b->InverseTransformPoint(b->TransformPoint(p)), p);
        EXPECT_EQ(b->TransformPoint(p), b->localToWorldMatrix().MultiplyPoint3x4(p));
        EXPECT_EQ(b->InverseTransformDirection(b->TransformDirection(p)), p);
        EXPECT_EQ(b->InverseTransformVector(b->TransformVector(p)), p);
    }
    // A transform's own origin is its position, so the local zero point must map to it.
    EXPECT_EQ(b->TransformPoint(Vector3::zero), b->position());
    // A world position set under a turned, unevenly scaled and shifted parent has to be converted
    // into the parent's space; reading it back shows that the conversion matches.
    b->SetPosition({4, 4, 4});
    EXPECT_EQ(b->position(), Vector3(4, 4, 4));
    Quaternion q = Quaternion::Euler(0, 45, 0);
    b->SetRotation(q);
    EXPECT_EQ(b->rotation(), q);
    EXPECT_EQ(b->forward(), q * Vector3::forward);
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
    Transform* parent = Make("P", {0, 0, 0}, {0, 90, 0}, {1, 1, 1});
    Transform* t = Make("T", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, parent);
    t->Translate({0, 0, 1});  // own forward, which the parent turned to +x
    EXPECT_EQ(t->position(), Vector3(1, 0, 0));
    // In world space the same step goes along +z whatever the parent's turn, taking (1,0,0) to
    // (1,0,1).
    t->Translate({0, 0, 1}, Space::World);
    EXPECT_EQ(t->position(), Vector3(1, 0, 1));
    t->Rotate({0, 90, 0});
    EXPECT_EQ(t->localEulerAngles(), Vector3(0, 90, 0));
    // The parent is turned about y too, so the axis is the same in both spaces and -90 cancels the
    // local 90 exactly.
    t->Rotate(Vector3::up, -90, Space::World);
    EXPECT_EQ(t->localRotation(), Quaternion::identity);
    t->SetPosition({0, 0, 0});
    // The target is five units away, but forward is a unit vector, and it is a world direction in
    // spite of the parent's turn.
    t->LookAt(Vector3(0, 0, -5));
    EXPECT_EQ(t->forward(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndPathsFindDescendants) {
    Transform* root = Make("Root", {}, {}, {1, 1, 1});
    Transform* a = Make("A", {}, {}, {1, 1, 1}, root);
    Make("B", {}, {}, {1, 1, 1}, root);
    Transform* c = Make("C", {}, {}, {1, 1, 1}, root);
    Transform* deep = Make("Deep", {}, {}, {1, 1, 1}, a);
    // Lookup by path has to reach inactive objects as well; Deep is searched for below.
    deep->gameObject()->SetActive(false);
    EXPECT_THAT(ChildNames(root), ElementsAre("A", "B", "C"));
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(root), ElementsAre("C", "A", "B"));
    // The index counts the list after the move: taking A out of C, A, B leaves C, B, and placing
    // it at 2 puts it last.
    a->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(root), ElementsAre("C", "B", "A"));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(root->Find("A/Deep"), deep);
    EXPECT_EQ(root->Find("A/Nope"), nullptr);
    EXPECT_EQ(deep->root(), root);
    EXPECT_TRUE(deep->IsChildOf(root));
    // Three children make 0 to 2 the valid indexes, so 3 is the first one outside.
    EXPECT_THROW(root->GetChild(3), System::ArgumentOutOfRangeException);

    root->SetPosition({0, 3, 0});
    // Detached children keep their world place: A sat at the root's origin, so it stays at (0,3,0)
    // as a root of its own.
    root->DetachChildren();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->position(), Vector3(0, 3, 0));
}

TEST_F(TransformTest, AParentInsideItsOwnSubtreeIsRefused) {
    Transform* root = Make("Root", {}, {}, {1, 1, 1});
    Transform* child = Make("Child", {}, {}, {1, 1, 1}, root);
    // Accepting this would close a loop in the parent chain. The call logs an error and leaves
    // both links as they were.
    root->SetParent(child);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
    EXPECT_TRUE(log().ContainsError("own hierarchy"));
}

TEST_F(TransformTest, RootsAreListedInTheirSceneAndLeaveItWhenParented) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Scene scene = a->scene();
    EXPECT_EQ(scene.rootCount(), 2);
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(scene.rootCount(), 1);
    // An object that loses its parent goes to the end of its scene's root list; sibling order then
    // works among roots as it does among children.
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(scene.GetRootGameObjects().back(), b);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene.GetRootGameObjects().front(), b);
}

// Counts the parent-change hook and calls the base version first, so the normal handling still
// takes place.
class PanelTransform : public Transform {
public:
    int parentChanges = 0;

protected:
    void OnParentChanged() override {
        Transform::OnParentChanged();
        ++parentChanges;
    }
};

TEST_F(TransformTest, ATransformKindOfItsOwnKeepsThePlaceInTheHierarchy) {
    Transform* root = Make("Root", {}, {}, {1, 1, 1});
    Make("First", {}, {}, {1, 1, 1}, root);
    Transform* middle = Make("Middle", {1, 2, 3}, {0, 30, 0}, {2, 2, 2}, root);
    Make("Last", {}, {}, {1, 1, 1}, root);
    Make("Inner", {}, {}, {1, 1, 1}, middle);
    GameObject* go = middle->gameObject();
    // The replacement destroys the old transform, which this handle makes visible. The raw pointer
    // middle must not be used after UseTransform.
    Ref<Transform> old = middle;

    auto* panel = go->UseTransform<PanelTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), panel);
    // Asking again for the kind already in place returns the same transform instead of replacing
    // it once more.
    EXPECT_EQ(go->UseTransform<PanelTransform>(), panel);
    EXPECT_EQ(panel->parent(), root);
    EXPECT_EQ(panel->GetSiblingIndex(), 1);
    EXPECT_EQ(panel->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(panel->localScale(), Vector3(2, 2, 2));
    ASSERT_EQ(panel->childCount(), 1);
    // The child's link back to its parent must be moved to the new transform too, or it would
    // point at the destroyed one.
    EXPECT_EQ(panel->GetChild(0)->parent(), panel);
    EXPECT_EQ(go->GetComponent<PanelTransform>(), panel);

    GameObject* made = GameObject::CreateWith<PanelTransform>("Made", root);
    auto* madePanel = dynamic_cast<PanelTransform*>(made->transform());
    ASSERT_NE(madePanel, nullptr);
    madePanel->SetParent(panel);
    // Being created under root is not counted; the one change is the move to panel.
    EXPECT_EQ(madePanel->parentChanges, 1);
    GameObject* copy = Object::Instantiate(made);
    EXPECT_NE(dynamic_cast<PanelTransform*>(copy->transform()), nullptr);  // copies keep the kind
    StepFrames(1);
}

// Which transforms count as changed after one change: the changed one and everything below it,
// nothing beside or above it.
TEST_F(TransformTest, AChangeMarksTheTransformAndItsSubtreeOnly) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and reach the
        // transforms by name through the map.
        void (*change)(const std::map<std::string, Transform*>& t);
        // Names left out of this set are checked to be unchanged, so an extra mark fails as surely
        // as a missing one. Reparenting Leaf, for example, must mark neither its old nor its new
        // parent.
        std::set<std::string> changed;
    };
    const Case cases[] = {
        {"leaf moved", [](const auto& t) { t.at("Leaf")->SetLocalPosition({1, 0, 0}); }, {"Leaf"}},
        {"middle turned", [](const auto& t) { t.at("Middle")->Rotate(0, 10, 0); }, {"Middle", "Leaf"}},
        {"root scaled", [](const auto& t) { t.at("Root")->SetLocalScale({2, 1, 1}); },
         {"Root", "Middle", "Leaf", "Sibling"}},
        {"leaf reparented", [](const auto& t) { t.at("Leaf")->SetParent(t.at("Other")); }, {"Leaf"}},
        {"middle unparented", [](const auto& t) { t.at("Middle")->SetParent(nullptr, false); }, {"Middle", "Leaf"}},
        {"world position set under a parent", [](const auto& t) { t.at("Sibling")->SetPosition({0, 4, 0}); },
         {"Sibling"}},
        {"other root moved", [](const auto& t) { t.at("Other")->Translate({1, 1, 1}); }, {"Other", "OtherChild"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, Transform*> t;
        t["Root"] = Make("Root", {}, {}, {1, 1, 1});
        t["Middle"] = Make("Middle", {0, 1, 0}, {}, {1, 1, 1}, t["Root"]);
        t["Leaf"] = Make("Leaf", {0, 1, 0}, {}, {1, 1, 1}, t["Middle"]);
        t["Sibling"] = Make("Sibling", {1, 0, 0}, {}, {1, 1, 1}, t["Root"]);
        t["Other"] = Make("Other", {5, 0, 0}, {}, {1, 1, 1});
        t["OtherChild"] = Make("OtherChild", {}, {}, {1, 1, 1}, t["Other"]);
        // Taken after the tree is built, so that the setup itself does not count as a change.
        std::uint64_t before = Transform::lastChangeStamp();
        for (const auto& [name, transform] : t) EXPECT_FALSE(transform->ChangedSince(before)) << name;
        c.change(t);
        EXPECT_GT(Transform::lastChangeStamp(), before);
        for (const auto& [name, transform] : t)
            EXPECT_EQ(transform->ChangedSince(before), c.changed.count(name) == 1) << name;
        // Gathered after the change, since unparenting makes Middle a third root, and before any
        // destruction, since a root takes its descendants with it and their map entries must not
        // be read afterwards.
        std::vector<GameObject*> roots;
        for (const auto& [name, transform] : t)
            if (!transform->parent()) roots.push_back(transform->gameObject());
        for (GameObject* root : roots) Object::DestroyImmediate(root);
    }
}

}  // namespace

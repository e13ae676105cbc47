/*
 * Checks what Instantiate makes from templates and from live objects: name, place, component state
 * and where handles point. A handle into the copied hierarchy must lead to the matching part of
 * the copy, while a handle to something outside stays as it is. Small component types note what
 * they see in OnCreate, which shows that state, children and parent are in place before creation
 * hooks run. Recorder components write hook calls to the shared HookLines list, which is cleared
 * before each test and again where calls from building the original would get in the way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;

// Holds a value and handles into its own hierarchy, with no copying code of its own; reads
// them when created.
class Holder : public Component {
public:
    // A handle nested in a plain struct, to show that remapping reaches handles that are not
    // direct members of the component.
    struct Slot {
        std::string name;
        Ref<GameObject> object;
    };
    int speed = 1;
    Ref<Transform> target;
    // Handles kept in a container; the live copy test puts a null among them, which has to stay
    // null.
    std::vector<Ref<Recorder>> recorders;
    Slot slot;
    Ref<Holder> self;
    // The handle a test puts here is hidden in a lambda's capture, yet the function in the copy
    // must still answer an object of the copy.
    std::function<Transform*()> aim;
    // Stays -1 until OnCreate has run. It tells a hook that ran before the state was filled in (1,
    // the default speed) from one that ran after it.
    int speedSeenAtCreate = -1;
    bool sawChild = false;

protected:
    void OnCreate() override {
        Component::OnCreate();
        speedSeenAtCreate = speed;
        sawChild = GetComponentInChildren<Recorder>(true) != nullptr;
    }
};

// Looks at its surroundings when created, as UI code looks for its canvas, and can keep its
// whole hierarchy across scene loads from there.
class Seeker : public Component {
public:
    bool keepRoot = false;
    // Noted inside the hook because the parent is what matters at that moment; a copy moved under
    // its parent later would have its own name here.
    std::string rootAtCreate;
    Vector3 positionAtCreate;

protected:
    void OnCreate() override {
        Component::OnCreate();
        rootAtCreate = transform()->root()->gameObject()->name();
        positionAtCreate = transform()->position();
        // The root is whatever stands on top at this moment: the copy itself, or the parent it was
        // placed under.
        if (keepRoot) DontDestroyOnLoad(transform()->root()->gameObject());
    }
};

// Owns what cannot be copied, so Instantiate could not make it.
class Unique : public Component {
public:
    // A unique_ptr member deletes the implicit copy constructor, which is what makes this type
    // refusable.
    std::unique_ptr<int> value;
};

// Turns "does AddComponent accept T" into a bool. This works only while the limit is part of
// AddComponent's declaration, because a requires expression does not look into the function's
// body; a static_assert in there would not make it false.
template <class T>
concept CanAdd = requires(GameObject& go) { go.AddComponent<T>(); };
// Guards the check below: if the concept were false for every type, the refusal of Unique would
// prove nothing.
static_assert(CanAdd<Holder>);
static_assert(!CanAdd<Unique>, "a component type that cannot be copied is refused when added");

class InstantiateTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLines().clear();
        Templates::Register("UI/Boxes/Box", [](GameObject& root) {
            auto* holder = root.AddComponent<Holder>();
            // Set after AddComponent, so a copy can see 7 in OnCreate only if creation hooks are
            // held back until this whole function has run.
            holder->speed = 7;
            auto* child = GameObject::Create("Child", root.transform());
            child->AddComponent<Recorder>()->label = "child";
            holder->target = child->transform();
            // A local place, so it adds to a parent's position: under a parent at (10, 0, 0) the
            // copy stands at (11, 2, 3).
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
    // Two copies of one template must not share a child.
    EXPECT_NE(a->transform()->GetChild(0), b->transform()->GetChild(0));
    // Two lines for each of the two copies. They carry the label "child", which is set after
    // AddComponent, so they too show that hooks waited for the builder.
    EXPECT_THAT(HookLines(), ElementsAre("child:create", "child:enable", "child:create", "child:enable"));
}

TEST_F(InstantiateTest, TemplateUnderAParentOrAtAPlace) {
    auto box = Templates::Find("UI/Boxes/Box");
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* under = Object::Instantiate(*box, parent->transform());
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    // The parent's (10, 0, 0) plus the template's own (1, 2, 3).
    EXPECT_EQ(under->transform()->position(), Vector3(11, 2, 3));

    Quaternion turn = Quaternion::Euler(0, 90, 0);
    // A place given here is in world space and replaces the template's own, so the copy stands at
    // (5, 5, 5) although its parent is at (10, 0, 0).
    GameObject* placed = Object::Instantiate(*box, Vector3(5, 5, 5), turn, parent->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 5));
    EXPECT_EQ(placed->transform()->rotation(), turn);

    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Drops the lines from the two copies above, so that only the inactive one is checked.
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
    // A disabled component must be copied as disabled, and its copy must get no enable hook; both
    // are checked below.
    recorder->SetEnabled(false);
    holder->target = child->transform();
    holder->recorders = {recorder, nullptr};
    holder->slot = {"face", child};
    holder->self = holder;
    // Captures a Ref and not a raw pointer: a raw pointer would be copied as a plain value and
    // still lead to the original's child.
    holder->aim = [face = Ref<Transform>(child->transform())] { return face.Get(); };
    auto* outside = GameObject::Create("Outside");
    auto* grandChild = GameObject::Create("Corner", child->transform());
    // An inactive grandchild, to show that the copy goes more than one level down and keeps each
    // object's own active flag.
    grandChild->SetActive(false);
    original->transform()->SetPosition({3, 0, 0});
    // The original's hooks have already written their lines; from here on only the copy's count.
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
    // The original noted 1 at its own creation, as its speed was set afterwards. Seeing 42 here
    // means the copy's hook ran after the state was copied.
    EXPECT_EQ(copiedHolder->speedSeenAtCreate, 42);
    Transform* copiedFace = copy->transform()->Find("Face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_EQ(copiedHolder->target.Get(), copiedFace);  // points into the copy, not the original
    auto* copiedRecorder = copiedFace->gameObject()->GetComponent<Recorder>();
    ASSERT_EQ(copiedHolder->recorders.size(), 2u);
    EXPECT_EQ(copiedHolder->recorders[0].Get(), copiedRecorder);
    // The null entry keeps its slot, so the positions in the list still match the original's.
    EXPECT_FALSE(copiedHolder->recorders[1]);
    EXPECT_EQ(copiedHolder->slot.object.Get(), copiedFace->gameObject());
    // The handle to the component itself must follow the copy as well, not just handles to
    // children.
    EXPECT_EQ(copiedHolder->self.Get(), copiedHolder);
    EXPECT_EQ(copiedHolder->aim(), copiedFace);
    EXPECT_EQ(holder->target.Get(), child->transform());  // the original keeps its own
    EXPECT_EQ(holder->self.Get(), holder);
    EXPECT_EQ(copiedRecorder->value, 9);
    EXPECT_FALSE(copiedRecorder->enabled());
    EXPECT_EQ(copiedFace->gameObject()->name(), "Face");
    EXPECT_FALSE(copy->transform()->Find("Face/Corner")->gameObject()->activeSelf());
    // Only create: the copied Recorder is disabled, so no enable follows, and Holder writes no
    // lines.
    EXPECT_THAT(HookLines(), ElementsAre("face:create"));

    holder->target = outside->transform();
    // No frame is stepped before the next copy, so the child has been destroyed only a moment ago.
    // It must already count as none, and the handle in the second copy with it.
    Object::Destroy(child);
    GameObject* second = Object::Instantiate(original);
    auto* secondHolder = second->GetComponent<Holder>();
    EXPECT_EQ(secondHolder->target.Get(), outside->transform());  // outside stays as is
    EXPECT_FALSE(secondHolder->slot.object);                      // destroyed stays none
}

// The path of an object below its root ("Child/Grandchild", "" for the root) and its type, so a
// handle on a copy can be checked against the handle on the original.
std::string Place(const Object* object) {
    // Lets a copy whose handle was lost fail as a plain text mismatch, with no null dereferenced.
    if (!object) return "none";
    const Transform* t = nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(object)) t = go->transform();
    if (auto* c = dynamic_cast<const Component*>(object)) t = c->transform();
    std::string path;
    // Climbs to the root and puts each name in front, leaving out the root's own. For Knee under
    // Hip under Widget the path grows from "Knee" to "Hip/Knee", and t ends on Widget.
    for (; t && t->parent(); t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/") + path;
    // Gives "root:path:type", such as "Widget:Hip/Knee:" and the type name. The root comes first
    // so that a caller can cut it off at the first colon. typeid sees the real type behind the
    // base pointer, so an Image and the RectTransform on the same object give different texts.
    return (t ? t->gameObject()->name() : std::string("?")) + ":" + path + ":" + typeid(*object).name();
}

TEST_F(InstantiateTest, EngineComponentHandlesPointIntoTheCopyAndOutsideOnesStay) {
    struct Case {
        const char* name;
        // Builds the original's parts under `root`, and handles that leave it to `outside`.
        std::function<void(GameObject& root, GameObject& outside)> build;
        // The object the handle under test points at.
        std::function<const Object*(GameObject& root)> read;
        // True when the copy's handle must lead to its own counterpart, false when it must keep
        // the very object the original points at.
        bool inside;
    };
    auto rect = [](const char* name, GameObject& parent) {
        return GameObject::CreateWith<RectTransform>(name, parent.transform());
    };
    // The static_cast holds only for objects created with a RectTransform, as the loop's root and
    // those made by rect are. The plain "Outside" object must not be passed here.
    auto rectOf = [](GameObject& go) { return static_cast<RectTransform*>(go.transform()); };
    const Case cases[] = {
        {"button's target graphic on a child",
         [&](GameObject& root, GameObject&) {
             root.AddComponent<Button>()->SetTargetGraphic(rect("Icon", root)->AddComponent<Image>());
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<Button>()->targetGraphic(); }, true},
        {"toggle's target graphic on its own object",
         [&](GameObject& root, GameObject&) {
             auto* image = root.AddComponent<Image>();
             root.AddComponent<Toggle>()->SetTargetGraphic(image);
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<Toggle>()->targetGraphic(); }, true},
        {"button's target graphic outside",
         [&](GameObject& root, GameObject& outside) {
             root.AddComponent<Button>()->SetTargetGraphic(rect("Shared", outside)->AddComponent<Image>());
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<Button>()->targetGraphic(); }, false},
        {"scroll view's content",
         [&](GameObject& root, GameObject&) {
             auto* viewport = rect("Viewport", root);
             auto* scroll = root.AddComponent<ScrollRect>();
             scroll->viewport = rectOf(*viewport);
             // Content sits below the viewport, so the matching object has to be found two levels
             // down.
             scroll->content = rectOf(*rect("Content", *viewport));
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<ScrollRect>()->content.Get(); }, true},
        {"scroll view's viewport",
         [&](GameObject& root, GameObject&) {
             auto* scroll = root.AddComponent<ScrollRect>();
             scroll->viewport = rectOf(*rect("Viewport", root));
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<ScrollRect>()->viewport.Get(); }, true},
        {"canvas camera inside",
         [](GameObject& root, GameObject&) {
             auto* camera = GameObject::Create("Eye", root.transform())->AddComponent<Camera>();
             root.AddComponent<Canvas>()->SetWorldCamera(camera);
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<Canvas>()->worldCamera(); }, true},
        {"canvas camera outside",
         [](GameObject& root, GameObject& outside) {
             root.AddComponent<Canvas>()->SetWorldCamera(outside.AddComponent<Camera>());
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<Canvas>()->worldCamera(); }, false},
        {"skinned bone",
         [](GameObject& root, GameObject&) {
             auto* hip = GameObject::Create("Hip", root.transform());
             auto* knee = GameObject::Create("Knee", hip->transform());
             // The handles sit in a list and the one read back is Knee, a grandchild of the root.
             root.AddComponent<SkinnedMeshRenderer>()->SetBones({hip->transform(), knee->transform()});
         },
         [](GameObject& root) -> const Object* {
             return root.GetComponent<SkinnedMeshRenderer>()->bones()[1].Get();
         },
         true},
        {"skinned root bone",
         [](GameObject& root, GameObject&) {
             auto* hip = GameObject::Create("Hip", root.transform());
             root.AddComponent<SkinnedMeshRenderer>()->SetRootBone(hip->transform());
         },
         [](GameObject& root) -> const Object* { return root.GetComponent<SkinnedMeshRenderer>()->rootBone(); },
         true},
        {"skinned bone outside",
         [](GameObject& root, GameObject& outside) {
             // One list mixes a bone inside the hierarchy with one outside. Only the second is
             // read, and it must stay the same object.
             root.AddComponent<SkinnedMeshRenderer>()->SetBones({root.transform(), outside.transform()});
         },
         [](GameObject& root) -> const Object* {
             return root.GetComponent<SkinnedMeshRenderer>()->bones()[1].Get();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = GameObject::CreateWith<RectTransform>("Widget");
        auto* outside = GameObject::Create("Outside");
        c.build(*root, *outside);
        GameObject* copy = Object::Instantiate(root);
        ASSERT_NE(copy, nullptr);
        const Object* before = c.read(*root);
        const Object* after = c.read(*copy);
        // A null here would mean that the case built nothing to test; for the outside cases two
        // nulls would even compare equal.
        ASSERT_NE(before, nullptr);
        if (c.inside) {
            EXPECT_NE(after, before);
            // Swaps only the root's name: "Widget:Icon:" and type is cut after its first colon,
            // then gets "Widget(Clone):" in front. The rest has to match, so the copy's handle
            // leads to the same path and the same type.
            EXPECT_EQ(Place(after), "Widget(Clone):" + Place(before).substr(Place(before).find(':') + 1));
        } else {
            EXPECT_EQ(after, before);
        }
        Object::DestroyImmediate(root);
        Object::DestroyImmediate(copy);
        Object::DestroyImmediate(outside);
    }
}

TEST_F(InstantiateTest, CopiedControlsStartWithoutListeners) {
    auto* root = GameObject::CreateWith<RectTransform>("Panel");
    int clicks = 0, toggles = 0, scrolls = 0;
    // The listeners capture the test's counters by reference, so a listener carried over to the
    // copy would raise the same counters and be noticed.
    root->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    root->AddComponent<Toggle>()->onValueChanged.AddListener([&](bool) { ++toggles; });
    root->AddComponent<ScrollRect>()->onValueChanged.AddListener([&](Vector2) { ++scrolls; });

    GameObject* copy = Object::Instantiate(root);
    auto* button = copy->GetComponent<Button>();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    EXPECT_EQ(copy->GetComponent<Toggle>()->onValueChanged.listenerCount(), 0u);
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->onValueChanged.listenerCount(), 0u);
    button->Press();
    copy->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_EQ(clicks + toggles + scrolls, 0);
    // Shows that the original kept its listener and that Press does call it; without this the zero
    // above could come from a Press that does nothing.
    root->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InstantiateTest, CopyOfAComponentAnswersTheMatchingComponentUnderTheParent) {
    auto* original = GameObject::Create("Item");
    original->AddComponent<Recorder>()->label = "first";
    // Two components of the same type on one object, so type alone cannot tell which one the copy
    // should answer; the label can.
    auto* second = original->AddComponent<Recorder>();
    second->label = "second";
    auto* parent = GameObject::Create("List");
    original->transform()->SetLocalPosition({0, 1, 0});
    parent->transform()->SetPosition({0, 10, 0});
    // Passing a component copies its whole object, and the result is the component that matches
    // the one passed in.
    Recorder* copy = Object::Instantiate(second, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "second");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The parent's (0, 10, 0) plus the original's local (0, 1, 0).
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 11, 0));  // the original's local place
    EXPECT_EQ(copy->gameObject()->name(), "Item(Clone)");
}

TEST_F(InstantiateTest, CreationHooksRunWithTheCopyAlreadyInItsPlace) {
    Templates::Register("Seeker", [](GameObject& root) {
        root.AddComponent<Seeker>()->keepRoot = true;
        root.transform()->SetLocalPosition({0, 1, 0});
    });
    auto made = Templates::Find("Seeker");
    auto* live = GameObject::Create("Live");
    live->transform()->SetPosition({4, 0, 0});
    live->AddComponent<Seeker>()->keepRoot = false;
    struct Case {
        const char* name;
        std::function<GameObject*(Transform* parent)> make;
        bool underParent;
        // Expected world position, used both for what the hook saw and for the finished copy, so a
        // copy moved after its hooks would fail.
        Vector3 positionAtCreate;
    };
    const Case cases[] = {
        {"live copy under a parent", [&](Transform* p) { return Object::Instantiate(live, p); }, true, {14, 0, 0}},
        {"live copy at the top", [&](Transform*) { return Object::Instantiate(live); }, false, {4, 0, 0}},
        {"template under a parent", [&](Transform* p) { return Object::Instantiate(*made, p); }, true, {10, 1, 0}},
        {"template at a place under a parent",
         [&](Transform* p) { return Object::Instantiate(*made, Vector3(7, 7, 7), Quaternion::identity, p); }, true,
         {7, 7, 7}},
        {"template at the top", [&](Transform*) { return Object::Instantiate(*made); }, false, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* keeper = GameObject::Create("Keeper");
        keeper->transform()->SetPosition({10, 0, 0});
        // Set only after live's own OnCreate has run, so live itself is not kept across scene
        // loads, while its copies carry true into their hook.
        live->GetComponent<Seeker>()->keepRoot = true;
        GameObject* copy = c.make(keeper->transform());
        ASSERT_NE(copy, nullptr);
        auto* seeker = copy->GetComponent<Seeker>();
        // Under a parent the hook must already see "Keeper" on top; at the top the copy is its own
        // root and already has its final name.
        EXPECT_EQ(seeker->rootAtCreate, c.underParent ? "Keeper" : copy->name());
        EXPECT_EQ(seeker->positionAtCreate, c.positionAtCreate);
        EXPECT_EQ(copy->transform()->position(), c.positionAtCreate);
        EXPECT_EQ(copy->transform()->root(), c.underParent ? keeper->transform() : copy->transform());
        // Kept from inside the hook, and left kept by the placing.
        EXPECT_TRUE(copy->scene() == SceneManager::PersistentScene());
        EXPECT_TRUE(copy->activeInHierarchy());
        // Destroying the keeper takes a copy placed under it along, so the copy is held by a Ref.
        // In those cases it is none by the second call; at the top it is still alive and goes
        // then.
        Ref<GameObject> kept = copy;
        Object::DestroyImmediate(keeper);
        Object::DestroyImmediate(kept);
    }
}

TEST_F(InstantiateTest, DestroyedOriginalIsLoggedAndGivesNone) {
    auto* original = GameObject::Create("Gone");
    // No frame follows, so the refusal below must come from the object being marked as destroyed
    // and not from its memory being gone.
    Object::Destroy(original);
    EXPECT_EQ(Object::Instantiate(original), nullptr);
    EXPECT_TRUE(log().ContainsError("instantiate"));
}

}  // namespace

/*
 * Drives simulated touches and mouse moves through the event system and compares what the UI hears
 * with an exact, ordered log. Probes on the images append to one shared list, so a test clears it,
 * feeds input, steps frames and then reads it. The first fixture covers routing, clicks, drags and
 * widgets on two overlapping images. The second builds several canvases and changes them, checking
 * that raycasts and taps still agree on the topmost target. Input has no effect on the log until
 * frames are stepped, while raycasts are also asked between frames.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Input;
using Engine::Vector2;

namespace {

// One list for the whole process, so the order of events across different objects is kept. It
// outlives each test, which is why both fixtures clear it in `SetUp()`.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes every pointer event it hears as "name:event".
class PointerProbe : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    void OnPointerDown(Engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Write("click"); }
    void OnPointerEnter(Engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Write("begindrag"); }
    void OnDrag(Engine::PointerEventData&) override { Write("drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Write("enddrag"); }

private:
    // The name is read when the event arrives, so a copied object logs under its own name, such as
    // "front(Clone):down".
    void Write(const char* what) { Calls().push_back(name() + ":" + what); }
};

// Holds a canvas with two probed images. The pointers are filled by `SetUp()`, which some tests
// call again to get a new scene, so pointers taken before such a call must not be kept.
class EventSystemTest : public Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Calls().clear();
        system = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = MakeCanvas("canvas");
        // Two overlapping images, y 100..500: "back" x 0..400, "front" (later, so on top) x 200..600.
        // The mouse rests at (0, 0), outside both.
        back = MakeImage("back", canvas->transform(), Vector2(0, 100), Vector2(400, 400));
        front = MakeImage("front", canvas->transform(), Vector2(200, 100), Vector2(400, 400));
        back->gameObject()->AddComponent<PointerProbe>();
        front->gameObject()->AddComponent<PointerProbe>();
    }
    // Steps three frames in all, enough for the whole sequence from enter to exit to reach the log
    // before the caller reads it.
    void Tap(Vector2 at) {
        Input::SimulateTap(at);
        StepFrames(2);
        StepFrames(1);
    }

    Engine::EventSystem* system = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Image* back = nullptr;
    Engine::Image* front = nullptr;
};

TEST_F(EventSystemTest, ATapGoesToTheTopmostRaycastTarget) {
    Tap(Vector2(300, 200));
    // A finger does not hover beforehand, so enter comes with the press and exit follows the
    // release. Nothing from "back" may appear, though it also covers x 300.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));
    Calls().clear();
    Tap(Vector2(100, 200));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));
}

TEST_F(EventSystemTest, ANonTargetOrBlockedImageLetsThePointerThrough) {
    struct Case {
        const char* name;
        void (*block)(Engine::Image*);
    };
    // Each row takes "front" out of the pointer's way by a different route. The lambdas capture
    // nothing, so they fit a plain function pointer and get the image as an argument.
    const Case cases[] = {
        {"raycast target off", [](Engine::Image* i) { i->SetRaycastTarget(false); }},
        {"disabled", [](Engine::Image* i) { i->SetEnabled(false); }},
        {"group not blocking", [](Engine::Image* i) { i->gameObject()->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        // The changes are not undone, so each case starts from a newly built scene, and `front`
        // here is the new image.
        SetUp();
        c.block(front);
        Tap(Vector2(300, 200));
        ASSERT_FALSE(Calls().empty()) << c.name;
        // Index 3 is the click: enter 0, down 1, up 2, click 3.
        EXPECT_EQ(Calls()[3], "back:click") << c.name;
        TearDown();
    }
    // The last pass of the loop ended with a teardown, and the framework runs `TearDown()` once
    // more after the test, so it needs a scene to take down.
    SetUp();
}

TEST_F(EventSystemTest, HigherSortingOrderWinsOverHierarchyOrder) {
    Engine::Canvas* top = MakeCanvas("top", 5);
    // Built before the top canvas's image, but the "canvas" canvas sorts below.
    Engine::Image* over = MakeImage("over", top->transform(), Vector2(0, 100), Vector2(1000, 1000));
    over->gameObject()->AddComponent<PointerProbe>();
    // At 10 against 5 "canvas" wins; below, at 0 against 5, "top" does. The scene is the same in
    // both halves, so only the order number can explain the switch.
    canvas->SetSortingOrder(10);
    Tap(Vector2(300, 200));
    EXPECT_EQ(Calls()[1], "front:down");
    Calls().clear();
    canvas->SetSortingOrder(0);
    Tap(Vector2(300, 200));
    EXPECT_EQ(Calls()[1], "over:down");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    // Placed relative to its parent, the child covers x 200..250 and y 100..150 on screen, so the
    // tap at (210, 110) hits it first. It has no probe, so "front" above it in the hierarchy must
    // get the events.
    Engine::Image* child = MakeImage("child", front->transform(), Vector2(0, 0), Vector2(50, 50));
    (void)child;
    Tap(Vector2(210, 110));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClickAndDraggingBeginsPastTheThreshold) {
    Input::SimulateTouchBegin(0, Vector2(300, 200));
    StepFrames(1);
    // 5 px from the press stays under the 10 px drag threshold, so this frame adds nothing to the
    // log. The next move is 30 px away and yields both begindrag and drag.
    Input::SimulateTouchMove(0, Vector2(305, 200));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(330, 200));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(100, 200));  // now over "back"
    StepFrames(1);
    Input::SimulateTouchEnd(0);
    StepFrames(2);
    // Enter and exit follow the finger to "back", but drag, up and enddrag stay with "front",
    // where the press began. No click appears, because the release is over another object than the
    // press.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:enter", "front:down", "front:begindrag", "front:drag",
                                                 "front:exit", "back:enter", "front:drag", "front:up", "front:enddrag",
                                                 "back:exit"}));
}

TEST_F(EventSystemTest, ADisabledEventSystemRoutesNothingAndCanBeFound) {
    EXPECT_TRUE(Engine::EventSystem::Exists());
    EXPECT_EQ(Engine::EventSystem::current(), system);
    system->SetEnabled(false);
    // A disabled system is no longer the current one, so the tap that follows must leave the log
    // empty.
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
    Tap(Vector2(300, 200));
    EXPECT_TRUE(Calls().empty());
    Engine::Object::Destroy(system->gameObject());
    // No frame is stepped after `Destroy`, so the object has to stop counting as existing at once.
    EXPECT_FALSE(Engine::EventSystem::Exists());
}

TEST_F(EventSystemTest, PointerOverUiIsReportedForMouseAndTouch) {
    Input::SimulateMousePosition(Vector2(300, 200));
    Input::SimulateTouchBegin(4, Vector2(900, 1900));
    StepFrames(1);
    // Without an argument the question is about the mouse, which is over "front". Touch 4 is down
    // at (900, 1900), where there is no image, and touch 9 never began; both must answer false.
    EXPECT_TRUE(system->IsPointerOverGameObject());
    EXPECT_FALSE(system->IsPointerOverGameObject(4));
    EXPECT_FALSE(system->IsPointerOverGameObject(9));
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractableAndTogglesFlip) {
    auto* button = MakeImage("button", canvas->transform(), Vector2(700, 700), Vector2(100, 200))
                       ->gameObject()
                       ->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::SimulateTouchBegin(0, Vector2(750, 750));
    StepFrames(1);
    // The pressed state is visible one frame after the touch begins, while the finger is still
    // down. The click is counted only after the release.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->currentSelectionState(), Engine::SelectionState::Pressed);
    Input::SimulateTouchEnd(0);
    StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    button->SetInteractable(false);
    Tap(Vector2(750, 750));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button's own flag is on again here, so the unchanged count shows that a group on the
    // same object can block the click by itself.
    button->gameObject()->AddComponent<Engine::CanvasGroup>()->interactable = false;
    Tap(Vector2(750, 750));
    EXPECT_EQ(clicks, 1);

    auto* toggle = MakeImage("toggle", canvas->transform(), Vector2(700, 900), Vector2(100, 200))
                       ->gameObject()
                       ->AddComponent<Engine::Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // The listener is already attached, so the starting state has to be set silently, or an extra
    // value could land in `values`. From off, the tap gives true and the last call below gives
    // false.
    toggle->SetIsOnWithoutNotify(false);
    Tap(Vector2(750, 950));
    toggle->SetIsOn(true);  // no change, no call
    toggle->SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, ScrollRectDragMovesContentWithinLimits) {
    auto* view = MakeImage("view", canvas->transform(), Vector2(0, 1000), Vector2(200, 100));
    auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    auto* content = MakeRect("content", view->transform(), Vector2(0, 0), Vector2(600, 100));
    // The content is 600 wide in a 200 wide view, so it can travel 400 px. Normalized 0.5 is
    // therefore x = -200, and 0.625 is x = -250.
    scroll->content = Engine::Ref<Engine::RectTransform>(content);
    scroll->vertical = false;
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v.x); });
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);

    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f);
    // Dragging begins 50 px left of the press (the threshold is 10 px) and counts from there:
    // 50 px further moves the content by 50 (normalized 0.625).
    Input::SimulateTouchBegin(0, Vector2(150, 1050));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(100, 1050));
    StepFrames(1);
    EXPECT_TRUE(scroll->isDragging());
    Input::SimulateTouchMove(0, Vector2(50, 1050));
    StepFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.625f, 1e-4f);
    // Far beyond the end: clamped at 1.
    Input::SimulateTouchMove(0, Vector2(-900, 1050));
    StepFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    Input::SimulateTouchEnd(0);
    StepFrames(1);
    EXPECT_FALSE(scroll->isDragging());
    ASSERT_FALSE(seen.empty());
    // The first value reported is the position set from code, not one from the drag, so setting it
    // notifies listeners too.
    EXPECT_NEAR(seen.front(), 0.5f, 1e-4f);
}

// A UI for following the target list through changes. Every image covers the probe point
// (300, 200) and hears pointer events:
//   "kept"    canvas, order 0, built first (so earliest in the hierarchy), with "keptImage"
//   "canvas"  canvas, order 0: "back", then "holder" (no graphic) holding "front"
//   "low"     canvas, order -1, built last, with "lowImage"
//   "shelf"   an inactive rectangle under "canvas"
// "front" is on top: later than "back" and "keptImage", and on a higher canvas than "lowImage".
class TargetListTest : public Testing::UiFixture {
protected:
    // Gathers the scene in one object so that the capture-free lambdas of the case table can reach
    // all of it through a single reference.
    struct Ui {
        Engine::EventSystem* system;
        Engine::Canvas* kept;
        Engine::Canvas* canvas;
        Engine::Canvas* low;
        Engine::Image* keptImage;
        Engine::Image* back;
        Engine::Image* front;
        Engine::Image* lowImage;
        Engine::RectTransform* holder;
        Engine::RectTransform* shelf;
    };

    void SetUp() override {
        UiFixture::SetUp();
        Calls().clear();
        ui.system = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        ui.kept = MakeCanvas("kept");
        ui.keptImage = Probed(MakeImage("keptImage", ui.kept->transform(), Vector2(0, 0), Vector2(1000, 1000)));
        // The build order is part of the setup: "kept" and "canvas" share order 0, so "canvas"
        // lies on top only because it comes later in the hierarchy.
        ui.canvas = MakeCanvas("canvas");
        ui.back = Probed(MakeImage("back", ui.canvas->transform(), Vector2(0, 100), Vector2(400, 400)));
        ui.holder = MakeRect("holder", ui.canvas->transform(), Vector2(0, 0), Vector2(1000, 1000));
        ui.front = Probed(MakeImage("front", ui.holder, Vector2(200, 100), Vector2(400, 400)));
        // Comes after "holder" among the children of "canvas", so anything moved here and shown
        // still lies above "back".
        ui.shelf = MakeRect("shelf", ui.canvas->transform(), Vector2(0, 0), Vector2(1000, 1000));
        ui.shelf->gameObject()->SetActive(false);
        ui.low = MakeCanvas("low", -1);
        ui.lowImage = Probed(MakeImage("lowImage", ui.low->transform(), Vector2(0, 0), Vector2(1000, 1000)));
    }

    // Returns the image it was given, so a probe can be added in the same expression that creates
    // the image.
    static Engine::Image* Probed(Engine::Image* image) {
        image->gameObject()->AddComponent<PointerProbe>();
        return image;
    }

    // The names RaycastAll reports at a point, topmost first.
    static std::vector<std::string> HitNames(Vector2 at = kProbe) {
        std::vector<std::string> names;
        for (const Engine::RaycastResult& r : Engine::EventSystem::RaycastAll(at))
            names.push_back(r.gameObject->name());
        return names;
    }
    // The object a tap at the probe point presses, or "none".
    std::string Pressed() {
        // Earlier entries must go first, since the search returns the first press it finds and
        // would otherwise report an old one.
        Calls().clear();
        Input::SimulateTap(kProbe);
        StepFrames(3);
        // Cuts the five characters of ":down", so "front:down" gives "front". This is the object
        // whose handler heard the press, which is why each image here needs a probe.
        for (const std::string& call : Calls())
            if (call.ends_with(":down")) return call.substr(0, call.size() - 5);
        return "none";
    }

    static constexpr Vector2 kProbe{300, 200};
    Ui ui{};
};

TEST_F(TargetListTest, TheTopmostTargetFollowsChangesToTargetsAndTheirParents) {
    struct Case {
        const char* name;
        void (*change)(Ui& ui);
        const char* topmost;
    };
    using Engine::Object;
    // A child counts as later than its parent. That is why "front" stays on top when moved under
    // "back", and why "back" wins when it is moved under "front".
    const Case cases[] = {
        {"unchanged", [](Ui&) {}, "front"},
        {"image disabled", [](Ui& u) { u.front->SetEnabled(false); }, "back"},
        {"image disabled and enabled again",
         [](Ui& u) {
             u.front->SetEnabled(false);
             u.front->SetEnabled(true);
         },
         "front"},
        {"image destroyed", [](Ui& u) { Object::Destroy(u.front); }, "back"},
        {"object destroyed", [](Ui& u) { Object::Destroy(u.front->gameObject()); }, "back"},
        {"object destroyed at once", [](Ui& u) { Object::DestroyImmediate(u.front->gameObject()); }, "back"},
        {"object deactivated", [](Ui& u) { u.front->gameObject()->SetActive(false); }, "back"},
        {"parent deactivated", [](Ui& u) { u.holder->gameObject()->SetActive(false); }, "back"},
        {"parent deactivated and activated again",
         [](Ui& u) {
             u.holder->gameObject()->SetActive(false);
             u.holder->gameObject()->SetActive(true);
         },
         "front"},
        {"parent destroyed", [](Ui& u) { Object::Destroy(u.holder->gameObject()); }, "back"},
        {"raycast target off", [](Ui& u) { u.front->SetRaycastTarget(false); }, "back"},
        {"raycast target off and on again",
         [](Ui& u) {
             u.front->SetRaycastTarget(false);
             u.front->SetRaycastTarget(true);
         },
         "front"},
        {"raycast target turned on while disabled",
         [](Ui& u) {
             // Turning the flag on must not list an image that is still disabled; both conditions
             // have to hold at the same time.
             u.front->SetRaycastTarget(false);
             u.front->SetEnabled(false);
             u.front->SetRaycastTarget(true);
         },
         "back"},
        {"raycast target off, then disabled and enabled",
         [](Ui& u) {
             // The mirror case: enabling the image again must not bring it back while its flag is
             // off.
             u.front->SetRaycastTarget(false);
             u.front->SetEnabled(false);
             u.front->SetEnabled(true);
         },
         "back"},
        {"parent moved before the sibling", [](Ui& u) { u.holder->SetAsFirstSibling(); }, "back"},
        {"reparented under the sibling it covered",
         [](Ui& u) { u.front->transform()->SetParent(u.back->transform()); }, "front"},
        {"sibling reparented under it", [](Ui& u) { u.back->transform()->SetParent(u.front->transform()); }, "back"},
        {"reparented under an inactive object", [](Ui& u) { u.front->transform()->SetParent(u.shelf); }, "back"},
        {"reparented under an inactive object that is then activated",
         [](Ui& u) {
             // Moving under the inactive shelf drops the image from the targets, and activating
             // the shelf must add it again without any call on the image itself.
             u.front->transform()->SetParent(u.shelf);
             u.shelf->gameObject()->SetActive(true);
         },
         "front"},
        {"reparented onto a lower canvas", [](Ui& u) { u.front->transform()->SetParent(u.low->transform()); },
         "back"},
        {"reparented off every canvas", [](Ui& u) { u.front->transform()->SetParent(nullptr); }, "back"},
        {"its canvas disabled", [](Ui& u) { u.canvas->SetEnabled(false); }, "keptImage"},
        {"lower canvas raised", [](Ui& u) { u.low->SetSortingOrder(1); }, "lowImage"},
        {"copied into its parent", [](Ui& u) { Object::Instantiate(u.front->gameObject(), u.holder); },
         "front(Clone)"},
        {"copied, then the original destroyed",
         [](Ui& u) {
             // The copy is made under an inactive parent, so it becomes a target only when the
             // shelf is activated, after the original is gone. It is expected to hear the press,
             // so the probe has to be copied as well.
             Object::Instantiate(u.front->gameObject(), u.shelf);
             Object::Destroy(u.front->gameObject());
             u.shelf->gameObject()->SetActive(true);
         },
         "front(Clone)"},
        {"earliest canvas kept across loads, so last", [](Ui& u) { Object::DontDestroyOnLoad(u.kept); },
         "keptImage"},
        {"every target gone",
         [](Ui& u) {
             // The two canvases take their images with them, and the one image left refuses
             // raycasts, so both the raycast and the tap must find nothing.
             Object::Destroy(u.kept->gameObject());
             Object::Destroy(u.canvas->gameObject());
             u.lowImage->SetRaycastTarget(false);
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(ui);
        // Asked right after the change with no frame in between, so even a plain `Destroy` must
        // already show. The tap below then checks the same answer through the frame loop.
        std::vector<std::string> hits = HitNames();
        EXPECT_EQ(hits.empty() ? std::string("none") : hits.front(), c.topmost);
        EXPECT_EQ(Pressed(), c.topmost);
        // Teardown comes before setup because the framework has already built the scene for the
        // first case; the scene built after the last case is left for the framework to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(TargetListTest, RaycastAllListsEveryHitTopmostFirst) {
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"front", "back", "keptImage", "lowImage"}));
    ui.low->SetSortingOrder(3);
    // As last sibling "back" comes after "holder", and so after "front" inside it. Raising "low"
    // to 3 puts its image above them all, though it was last before.
    ui.back->transform()->SetAsLastSibling();
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"lowImage", "back", "front", "keptImage"}));
}

// The list must answer exactly as looking at every graphic of the scene in hierarchy order
// does, through a run of changes: nested canvases (some overriding the sorting), disabled,
// deactivated, moved and destroyed graphics.
TEST_F(TargetListTest, RaycastAllAgreesWithLookingAtEveryGraphic) {
    // Works out the answer the slow way, from the scene alone and without the event system, so the
    // two results can be compared name by name.
    auto expected = [](Vector2 at) {
        struct Hit {
            std::string name;
            int order;
            int index;
        };
        std::vector<Hit> hits;
        // The position in this array serves as the hierarchy position, so the comparison depends
        // on the search returning graphics in hierarchy order.
        auto graphics = Engine::Object::FindObjectsOfType<Engine::Graphic>();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            Engine::Graphic* g = graphics[i];
            Engine::Canvas* canvas = g->canvas();
            if (!g->isActiveAndEnabled() || !g->raycastTarget() || !canvas || !canvas->isActiveAndEnabled() ||
                !Engine::CanvasGroup::AllowsRaycasts(g->gameObject()) || !g->Raycast(at))
                continue;
            // Takes the effective order, since a nested canvas that does not override sorting is
            // not ranked by its own number.
            hits.push_back({g->gameObject()->name(), canvas->EffectiveSortingOrder(), static_cast<int>(i)});
        }
        // Higher order first, then later index first. Hits with (order, index) of (0, 1), (0, 2)
        // and (-1, 5) come out as 2, 1, 5.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            return a.order != b.order ? a.order > b.order : a.index > b.index;
        });
        std::vector<std::string> names;
        for (const Hit& h : hits) names.push_back(h.name);
        return names;
    };
    // The list must not be empty, and the result is used as an index, so this relies on the
    // integer range leaving out its upper bound.
    auto pick = [](const auto& items) {
        return items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
    };

    // A fixed seed makes each run repeat the same scene and changes. Adding or removing a random
    // call shifts everything drawn after it.
    Engine::Random::InitState(11);
    std::vector<Engine::Transform*> parents{ui.kept->transform(), ui.canvas->transform(), ui.low->transform(),
                                            ui.holder, ui.shelf};
    for (int i = 0; i < 6; ++i) {
        // Orders run -1, 0, 1, -1, 0, 1, and only canvases 0, 2 and 4 override sorting, with -1, 1
        // and 0.
        Engine::Canvas* nested = MakeCanvas("nested" + std::to_string(i), i % 3 - 1);
        nested->overrideSorting = i % 2 == 0;
        // The first five go under the five starting parents, the inactive shelf among them. By the
        // sixth the list has grown to ten, so 5 % 10 picks "nested0", giving a canvas nested two
        // deep.
        nested->transform()->SetParent(parents[static_cast<std::size_t>(i) % parents.size()], false);
        parents.push_back(nested->transform());
    }
    std::vector<Engine::Image*> images;
    for (int i = 0; i < 60; ++i) {
        Engine::Transform* parent = pick(parents);
        Vector2 min(Engine::Random::Range(0.0f, 600.0f), Engine::Random::Range(0.0f, 600.0f));
        images.push_back(MakeImage("i" + std::to_string(i), parent, min, Vector2(400, 400)));
        // Images become parents too, so later ones can hang several levels deep and share the fate
        // of those above them.
        parents.push_back(images.back()->transform());
    }
    auto compare = [&](const char* stage) {
        for (int p = 0; p < 20; ++p) {
            Vector2 at(Engine::Random::Range(0.0f, 1000.0f), Engine::Random::Range(0.0f, 1000.0f));
            // A failed assert here leaves only the lambda, so the remaining stages still run.
            ASSERT_EQ(HitNames(at), expected(at)) << stage << " at " << at.x << ", " << at.y;
        }
    };
    compare("built");
    for (int step = 0; step < 40; ++step) {
        Engine::Image* image = pick(images);
        // An image may be gone through its own destruction or that of an image above it. Such a
        // step is skipped without a comparison.
        if (!image->IsAlive()) continue;
        switch (step % 6) {
            case 0: image->SetEnabled(!image->enabled()); break;
            case 1: image->gameObject()->SetActive(!image->gameObject()->activeSelf()); break;
            case 2: image->transform()->SetAsFirstSibling(); break;
            case 3: image->SetRaycastTarget(!image->raycastTarget()); break;
            case 4: {
                // The first 11 entries are the five starting parents and the six nested canvases,
                // so this step moves images between canvases and never under another image.
                Engine::Transform* to = parents[static_cast<std::size_t>(Engine::Random::Range(0, 11))];
                if (to->IsAlive() && !to->IsChildOf(image->transform())) image->transform()->SetParent(to);
                break;
            }
            default: Engine::Object::Destroy(image->gameObject()); break;
        }
        compare("changed");
    }
}

// On a phone there is no mouse: nothing is routed for it until mouse input arrives.
TEST_F(TargetListTest, TheMouseIsRoutedOnlyOnceItIsPresent) {
    // Covers (0, 0), where the mouse rests before any input. If an absent mouse were routed,
    // "corner:enter" would show up in the two frames below.
    Engine::Image* corner = Probed(MakeImage("corner", ui.low->transform(), Vector2(0, 0), Vector2(100, 100)));
    ui.low->SetSortingOrder(5);
    StepFrames(2);
    EXPECT_TRUE(Calls().empty());
    Input::SimulateMousePosition(Vector2(50, 50));
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"corner:enter"}));
    // A resting mouse still sees the element leave from under it.
    Calls().clear();
    Engine::Object::Destroy(corner->gameObject());
    StepFrames(1);
    // The mouse has not moved, yet the image beneath is entered. No exit from "corner" is
    // expected, since its probe was destroyed with it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"lowImage:enter"}));
}

// Writes its events, and on a click switches the event system off.
class SwitchOff : public PointerProbe {
public:
    void OnPointerClick(Engine::PointerEventData& data) override {
        PointerProbe::OnPointerClick(data);
        // Switches the system off while it is still delivering this click. `current()` is used
        // without a null check, which holds because a disabled system routes no clicks.
        Engine::EventSystem::current()->SetEnabled(false);
    }
};

TEST_F(TargetListTest, AHandlerSwitchingTheEventSystemOffEndsThePointerSafely) {
    // Removed at once rather than at a later point, so that only the new handler on "front" writes
    // to the log; with both, each event would appear twice.
    Engine::Object::DestroyImmediate(ui.front->gameObject()->GetComponent<PointerProbe>());
    ui.front->gameObject()->AddComponent<SwitchOff>();
    Input::SimulateTouchBegin(0, kProbe);
    // A second finger on the same image stays down while the system goes off, so there is an open
    // press to deal with.
    Input::SimulateTouchBegin(1, Vector2(300, 300));
    StepFrames(1);
    Calls().clear();
    Input::SimulateTouchEnd(0);
    StepFrames(1);
    // One exit is expected although two fingers were on "front", and no up or click for the
    // second.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:up", "front:click", "front:exit"}));
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
    Input::SimulateTouchEnd(1);
    StepFrames(2);
    ui.system->SetEnabled(true);
    // The second finger was lifted while the system was off. A new tap must still press "front",
    // so nothing of the old touches may linger.
    EXPECT_EQ(Pressed(), "front");
}

}  // namespace

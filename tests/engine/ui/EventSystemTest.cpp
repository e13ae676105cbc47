#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Input;
using Engine::Vector2;

namespace {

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
    void Write(const char* what) { Calls().push_back(name() + ":" + what); }
};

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
    const Case cases[] = {
        {"raycast target off", [](Engine::Image* i) { i->raycastTarget = false; }},
        {"disabled", [](Engine::Image* i) { i->SetEnabled(false); }},
        {"group not blocking", [](Engine::Image* i) { i->gameObject()->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.block(front);
        Tap(Vector2(300, 200));
        ASSERT_FALSE(Calls().empty()) << c.name;
        EXPECT_EQ(Calls()[3], "back:click") << c.name;
        TearDown();
    }
    SetUp();
}

TEST_F(EventSystemTest, HigherSortingOrderWinsOverHierarchyOrder) {
    Engine::Canvas* top = MakeCanvas("top", 5);
    // Built before the top canvas's image, but the "canvas" canvas sorts below.
    Engine::Image* over = MakeImage("over", top->transform(), Vector2(0, 100), Vector2(1000, 1000));
    over->gameObject()->AddComponent<PointerProbe>();
    canvas->SetSortingOrder(10);
    Tap(Vector2(300, 200));
    EXPECT_EQ(Calls()[1], "front:down");
    Calls().clear();
    canvas->SetSortingOrder(0);
    Tap(Vector2(300, 200));
    EXPECT_EQ(Calls()[1], "over:down");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    Engine::Image* child = MakeImage("child", front->transform(), Vector2(0, 0), Vector2(50, 50));
    (void)child;
    Tap(Vector2(210, 110));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClickAndDraggingBeginsPastTheThreshold) {
    Input::SimulateTouchBegin(0, Vector2(300, 200));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(305, 200));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(330, 200));
    StepFrames(1);
    Input::SimulateTouchMove(0, Vector2(100, 200));  // now over "back"
    StepFrames(1);
    Input::SimulateTouchEnd(0);
    StepFrames(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"front:enter", "front:down", "front:begindrag", "front:drag",
                                                 "front:exit", "back:enter", "front:drag", "front:up", "front:enddrag",
                                                 "back:exit"}));
}

TEST_F(EventSystemTest, ADisabledEventSystemRoutesNothingAndCanBeFound) {
    EXPECT_TRUE(Engine::EventSystem::Exists());
    EXPECT_EQ(Engine::EventSystem::current(), system);
    system->SetEnabled(false);
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
    Tap(Vector2(300, 200));
    EXPECT_TRUE(Calls().empty());
    Engine::Object::Destroy(system->gameObject());
    EXPECT_FALSE(Engine::EventSystem::Exists());
}

TEST_F(EventSystemTest, PointerOverUiIsReportedForMouseAndTouch) {
    Input::SimulateMousePosition(Vector2(300, 200));
    Input::SimulateTouchBegin(4, Vector2(900, 1900));
    StepFrames(1);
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
    button->gameObject()->AddComponent<Engine::CanvasGroup>()->interactable = false;
    Tap(Vector2(750, 750));
    EXPECT_EQ(clicks, 1);

    auto* toggle = MakeImage("toggle", canvas->transform(), Vector2(700, 900), Vector2(100, 200))
                       ->gameObject()
                       ->AddComponent<Engine::Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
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
    EXPECT_NEAR(seen.front(), 0.5f, 1e-4f);
}

}  // namespace

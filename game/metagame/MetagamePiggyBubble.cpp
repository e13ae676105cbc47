/*
 * Keeps a bubble hidden until a request has waited out its delay, then places it at a pivot and
 * lets one tap run the stored callback. The Show overload with a callback just records the
 * request; OnUpdate counts it down and calls the parameterless Show, which moves and reveals the
 * content. isShowRequired marks a request still waiting, while contentRoot's active flag alone
 * tells whether the bubble is visible.
 */
#include "game/metagame/MetagamePiggyBubble.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ScenePivot.h"

namespace Code {

// The copy binds its own button when it starts.
MetagamePiggyBubble::MetagamePiggyBubble(const MetagamePiggyBubble& other)
    : Component(other), contentRoot(other.contentRoot), button(other.button), showingDelay(other.showingDelay) {}

void MetagamePiggyBubble::OnStart() {
    Component::OnStart();
    _metagameRoomUI = Engine::Ref<MetagameRoomUI>(gameObject()->GetComponentInParent<MetagameRoomUI>(true));
    if (Engine::Button* tap = button.Get()) {
        tap->onClick.AddListener(System::Action<>::Bind<&MetagamePiggyBubble::OnButtonClicked>(Engine::Ref<MetagamePiggyBubble>(this)));
        tap->SetInteractable(false);
        // Remembered so that OnDestroy removes the listener just when this instance added it.
        hooked = true;
    }
    SetIsShowing(false);
}

void MetagamePiggyBubble::OnDestroy() {
    if (hooked)
        if (Engine::Button* tap = button.Get())
            tap->onClick.RemoveListener(System::Action<>::Bind<&MetagamePiggyBubble::OnButtonClicked>(this));
    Component::OnDestroy();
}

bool MetagamePiggyBubble::IsShowing() const {
    return contentRoot && contentRoot->activeSelf();
}

void MetagamePiggyBubble::SetIsShowing(bool showing) {
    if (contentRoot) contentRoot->SetActive(showing);
}

void MetagamePiggyBubble::Show(System::Action<> onClickedValue) {
    // Replaced even while a request is pending, so the latest callback is the one a tap runs.
    onClicked = std::move(onClickedValue);
    if (isShowRequired) return;
    isShowRequired = true;
    timer = 0.0f;
}

void MetagamePiggyBubble::OnUpdate() {
    Component::OnUpdate();
    if (!isShowRequired) return;
    if (timer < showingDelay) timer += Engine::Time::deltaTime();
    // With a delay of 2 and frames of 0.5 s the fourth update gets here with timer at 2.0. A
    // missing controller leaves the request waiting, with the timer stopped.
    if (timer >= showingDelay && !IsShowing() && MetagameRoomUI::RegisteredController() != nullptr) Show();
}

void MetagamePiggyBubble::Show() {
    // Cleared before the pivot lookup, so a missing view point drops the request instead of
    // retrying it each frame.
    isShowRequired = false;
    auto* controller = dynamic_cast<MetagameController*>(MetagameRoomUI::RegisteredController());
    const auto point = controller != nullptr
                           ? ScenePivot::GetPivotViewPoint(controller->Pivots(), ScenePivot::Subject::MetaPiggyBubble)
                           : std::nullopt;
    if (!point) return;
    // Moves the viewport origin to the centre: 0.75 becomes 0.25, and 0.5 becomes 0.
    const Engine::Vector3 shifted{point->x - 0.5f, point->y - 0.5f, point->z};
    MetagameRoomUI* screen = _metagameRoomUI.Get();
    Engine::Camera* camera = screen != nullptr ? screen->UICamera.Get() : nullptr;
    const Engine::Vector3 screenPoint = camera != nullptr ? camera->ViewportToScreenPoint(shifted) : shifted;
    const float depth = transform()->localPosition().z;
    transform()->SetLocalPosition({screenPoint.x, screenPoint.y, depth});
    RewardBoxSupport::PlaySound(kSound);
    if (button) button->SetInteractable(true);
    SetIsShowing(true);
}

void MetagamePiggyBubble::Hide() {
    SetIsShowing(false);
    isShowRequired = false;
}

void MetagamePiggyBubble::OnButtonClicked() {
    if (button) button->SetInteractable(false);
    SetIsShowing(false);
    if (onClicked) onClicked();
}

}  // namespace Code

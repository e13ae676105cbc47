/*
 * Forwards the button's pointer-down, not its completed click, to StartClicked, holding its
 * subscriptions only between OnEnable and OnDisable.
 */
#include "game/metagame/StartPanel.h"

#include "game/shell/CustomButton.h"
#include "game/shell/ShopItemNotificationInfo.h"

namespace Code {

void StartPanel::OnEnable() {
    Component::OnEnable();
    const Engine::Ref<StartPanel> self(this);
    if (CustomButton* button = _startButton.Get())
        button->PointerDown.Add(System::Action<>::Bind<&StartPanel::OnButtonDown>(self));
    ShopItemNotificationInfo::OnHighlightNewChanged().Add(
        System::Action<bool>::Bind<&StartPanel::OnHighlightNewChanged>(self));
}

void StartPanel::OnDisable() {
    // The removals mirror the additions in OnEnable method for method, with the raw pointer in
    // place of the handle; a subscription added there needs its counterpart here.
    if (CustomButton* button = _startButton.Get())
        button->PointerDown.Remove(System::Action<>::Bind<&StartPanel::OnButtonDown>(this));
    ShopItemNotificationInfo::OnHighlightNewChanged().Remove(
        System::Action<bool>::Bind<&StartPanel::OnHighlightNewChanged>(this));
    Component::OnDisable();
}

void StartPanel::OnButtonDown() {
    StartClicked.Raise();
}

void StartPanel::OnHighlightNewChanged(bool) {}

}  // namespace Code

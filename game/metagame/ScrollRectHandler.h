#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "runtime/Event.h"

namespace Code {

// Watches the drags of the scroll view on its object: IsDragging follows the engine's drag begin
// and end, and LastTouchDuration counts the seconds of the current drag. Read by ShopItemsScroll.
// Main thread only.
class ScrollRectHandler : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    bool IsDragging() const { return isDragging; }
    // A new value raises OnDragStateChanged.
    void IsDragging(bool value);
    float LastTouchDuration() const { return lastTouchDuration; }

    System::Event<bool> OnDragStateChanged;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void OnUpdate() override;

private:
    bool isDragging = false;
    float lastTouchDuration = 0.0f;
};

}  // namespace Code

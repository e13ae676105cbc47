/*
 * Splits pointer input into one single-method interface per event, so a class such as Button
 * inherits and overrides just those it handles.
 */
#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Interfaces a component implements to hear pointer events from the event system.
class IEventSystemHandler {
public:
    // Makes the base polymorphic, so dynamic_cast can go from it to a handler interface.
    virtual ~IEventSystemHandler() = default;
};
// Virtual inheritance leaves one shared base in a class with several handlers; otherwise
// converting it to IEventSystemHandler would be ambiguous.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    // The reference is non-const, so the caller sees what a handler changes in eventData.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
// Independent of the begin and drag interfaces: a class must inherit each one it needs.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine

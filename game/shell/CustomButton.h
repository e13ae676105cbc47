#pragma once

#include "engine/ui/Button.h"
#include "runtime/Event.h"

namespace Code {

// A button that raises PointerDown and PointerUp before its own pointer handling. Main thread
// only.
class CustomButton : public Engine::Button {
public:
    CustomButton() = default;
    CustomButton(const CustomButton& other) : Button(other) {}

    System::Event<> PointerDown;
    System::Event<> PointerUp;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
};

}  // namespace Code

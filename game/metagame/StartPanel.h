#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Event.h"

namespace Code {

class CustomButton;

// A stand-alone start panel: raises StartClicked when a finger goes down on its button. While
// enabled it listens to the shop's highlight notices and ignores them. Main thread only.
class StartPanel : public Engine::Component {
public:
    StartPanel() = default;
    StartPanel(const StartPanel& other) : Component(other), _startButton(other._startButton) {}

    Engine::Ref<CustomButton> _startButton;
    System::Event<> StartClicked;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonDown();
    void OnHighlightNewChanged(bool highlighted);
};

}  // namespace Code

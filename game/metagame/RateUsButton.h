#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace Code {

// A button (in the settings window, say) that opens the rate-us prompt on demand, without the
// cool-down; it hides itself once the player has given five stars ("RateUsResult" above 4).
// Main thread only.
class RateUsButton : public Engine::Component {
public:
    void OnClick();

    Engine::Ref<Engine::Button> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _currentRateUsResult = 0;
};

}  // namespace Code

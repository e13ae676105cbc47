#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "game/shell/OverlayInstance.h"

namespace Code {

// The full-screen colour mask that screen changes push requests on, reached as Env.UI.Overlay.
// This form keeps the requests in the order pushed and draws no mask yet: a request's colour is
// never reached, so its callback does not run. Main thread only.
class UIOverlay {
public:
    // Pushes a request set at once to `color`; `onReached` is kept for when the colour is reached.
    std::shared_ptr<OverlayInstance> SetImmediately(Engine::Object* owner, Engine::Color color,
                                                    OverlayInstance::ReachedCallback onReached);
    // Closes every request, oldest first, and forgets them; no callback runs.
    void CloseAll();

    // The requests still open, oldest first.
    std::vector<std::shared_ptr<OverlayInstance>> Requests() const;

private:
    std::vector<std::shared_ptr<OverlayInstance>> overlays_;
};

}  // namespace Code

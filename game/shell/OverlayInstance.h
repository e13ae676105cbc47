#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Delegate.h"

namespace Engine {
class Object;
}

namespace Code {

class UIOverlay;

// One request on the screen overlay: its owner, the colour the mask is asked to reach (none: fade
// to transparent and let input through), whether it is set at once, and the callback for when the
// colour is reached, which runs at most once and only while the request is the overlay's top one.
// Made by UIOverlay; Close takes it off the overlay. Main thread only.
class OverlayInstance : public std::enable_shared_from_this<OverlayInstance> {
public:
    using ReachedCallback = System::Action<std::shared_ptr<OverlayInstance>>;

    OverlayInstance(std::weak_ptr<UIOverlay> overlay, Engine::Object* owner,
                    std::optional<Engine::Color> color, bool immediately, ReachedCallback onReached);

    // None once the owner is destroyed.
    Engine::Object* Owner() const;
    const std::optional<Engine::Color>& Color() const { return color_; }
    bool Immediately() const { return immediately_; }
    const ReachedCallback& OnReached() const { return onReached_; }
    bool AlreadyReached() const { return alreadyReached_; }
    // Whether Close was called.
    bool IsClosed() const { return closed_; }

    // Runs the reached callback unless it already ran.
    void CallOnReachedAction();
    // Takes the request off its overlay; a second close does nothing.
    void Close();

private:
    std::weak_ptr<UIOverlay> overlay_;
    Engine::Ref<Engine::Object> owner_;
    std::optional<Engine::Color> color_;
    bool immediately_ = false;
    bool alreadyReached_ = false;
    ReachedCallback onReached_;
    bool closed_ = false;
};

}  // namespace Code

#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Delegate.h"

namespace Engine {
class Object;
}

namespace Code {

// One request on the screen overlay: its owner, the colour the mask is asked to reach, whether
// it is set at once, and the callback for when the colour is reached. Made by UIOverlay; Close
// takes it off the overlay. Main thread only.
class OverlayInstance : public std::enable_shared_from_this<OverlayInstance> {
public:
    using ReachedCallback = System::Action<std::shared_ptr<OverlayInstance>>;

    OverlayInstance(Engine::Object* owner, Engine::Color color, bool immediately, ReachedCallback onReached);

    Engine::Object* Owner() const;
    const Engine::Color& Color() const { return color_; }
    bool Immediately() const { return immediately_; }
    const ReachedCallback& OnReached() const { return onReached_; }
    bool IsClosed() const { return closed_; }

    // Takes the request off its overlay; a second close does nothing.
    void Close();

private:
    Engine::Ref<Engine::Object> owner_;
    Engine::Color color_;
    bool immediately_ = false;
    ReachedCallback onReached_;
    bool closed_ = false;
};

}  // namespace Code

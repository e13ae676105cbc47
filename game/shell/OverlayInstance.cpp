/*
 * Guards the reached callback and the removal with a one-way flag each. The overlay is held
 * weakly, so a request may outlive it; both actions hand out shared_from_this, so a shared_ptr
 * must own the request.
 */
#include "game/shell/OverlayInstance.h"

#include <utility>

#include "engine/core/Object.h"
#include "game/shell/UIOverlay.h"

namespace Code {

OverlayInstance::OverlayInstance(std::weak_ptr<UIOverlay> overlay, Engine::Object* owner,
                                 std::optional<Engine::Color> color, bool immediately,
                                 ReachedCallback onReached)
    : overlay_(std::move(overlay)),
      owner_(owner),
      color_(color),
      immediately_(immediately),
      onReached_(std::move(onReached)) {}

Engine::Object* OverlayInstance::Owner() const {
    return owner_.Get();
}

void OverlayInstance::CallOnReachedAction() {
    if (alreadyReached_) return;
    // Set before the call, so a callback that leads back here is not run twice.
    alreadyReached_ = true;
    if (onReached_) onReached_(shared_from_this());
}

void OverlayInstance::Close() {
    if (closed_) return;
    closed_ = true;
    if (auto overlay = overlay_.lock()) overlay->Remove(shared_from_this());
}

}  // namespace Code

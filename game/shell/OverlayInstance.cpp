#include "game/shell/OverlayInstance.h"

#include <utility>

#include "engine/core/Object.h"

namespace Code {

OverlayInstance::OverlayInstance(Engine::Object* owner, Engine::Color color, bool immediately,
                                 ReachedCallback onReached)
    : owner_(owner), color_(color), immediately_(immediately), onReached_(std::move(onReached)) {}

Engine::Object* OverlayInstance::Owner() const {
    return owner_.Get();
}

void OverlayInstance::Close() {
    closed_ = true;
}

}  // namespace Code

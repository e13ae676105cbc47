#include "game/shell/UIOverlay.h"

#include <utility>

namespace Code {

std::shared_ptr<OverlayInstance> UIOverlay::SetImmediately(Engine::Object* owner, Engine::Color color,
                                                           OverlayInstance::ReachedCallback onReached) {
    auto request = std::make_shared<OverlayInstance>(owner, color, true, std::move(onReached));
    overlays_.push_back(request);
    return request;
}

void UIOverlay::CloseAll() {
    std::vector<std::shared_ptr<OverlayInstance>> closing = std::move(overlays_);
    overlays_.clear();
    for (const auto& request : closing) request->Close();
}

std::vector<std::shared_ptr<OverlayInstance>> UIOverlay::Requests() const {
    std::vector<std::shared_ptr<OverlayInstance>> open;
    for (const auto& request : overlays_)
        if (!request->IsClosed()) open.push_back(request);
    return open;
}

}  // namespace Code

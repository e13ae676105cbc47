#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/shell/OverlayInstance.h"
#include "game/shell/UIOverlayBackground.h"

namespace Code {

struct UIConfig;

// The full-screen colour mask that screen changes push requests on, reached as Env.UI.Overlay.
// Requests stack: the newest one decides the colour the mask fades to (no colour: transparent,
// letting input through); when the mask reaches it, that request's callback runs once, on a later
// frame than the push. Closing the top request hands the mask to the one below; with none left
// the mask fades out and its object is destroyed. The mask object is cloned from the UI
// configuration's overlay template on the first push (a missing template is logged and a mask
// that draws nothing stands in, so the requests still report). Always held by a shared_ptr.
// Main thread only.
class UIOverlay : public std::enable_shared_from_this<UIOverlay> {
public:
    // Reads the UI configuration of Env.UI when it needs it (defaults without one).
    UIOverlay() = default;
    explicit UIOverlay(std::shared_ptr<const UIConfig> config);

    std::shared_ptr<OverlayInstance> Set(Engine::Object* owner, std::optional<Engine::Color> color,
                                         bool immediately, OverlayInstance::ReachedCallback onReached);
    // Fades to `color`.
    std::shared_ptr<OverlayInstance> Set(Engine::Object* owner, std::optional<Engine::Color> color,
                                         OverlayInstance::ReachedCallback onReached);
    // Jumps to `color`.
    std::shared_ptr<OverlayInstance> SetImmediately(Engine::Object* owner, std::optional<Engine::Color> color,
                                                    OverlayInstance::ReachedCallback onReached);

    // Takes `target` off; the mask retargets only when it was the top request.
    void Remove(const std::shared_ptr<OverlayInstance>& target);
    // Takes off every request of `owner` (`all`) or only its newest; none does nothing.
    void Remove(Engine::Object* owner, bool all);
    // Closes every request, oldest first, then destroys the mask; no callback runs.
    void CloseAll();

    // The top request, or none.
    std::shared_ptr<OverlayInstance> CurrentActiveOverlay() const;
    // The requests still open, oldest first.
    std::vector<std::shared_ptr<OverlayInstance>> Requests() const { return overlays_; }
    // Registers the standard mask template at kTemplatePath: a colourised full-screen image.
    static void RegisterTemplate();
    static constexpr const char* kTemplatePath = "UI/OverlayBackground";

    // The live mask, or none.
    UIOverlayBackground* ActiveBackground() const { return activeBackground_.Get(); }

private:
    std::shared_ptr<const UIConfig> Config() const;
    void EnsureBackground();
    void UpdateOverlaysStack();
    void OnTargetReached();

    std::shared_ptr<const UIConfig> config_;
    Engine::Ref<UIOverlayBackground> activeBackground_;
    std::vector<std::shared_ptr<OverlayInstance>> overlays_;
};

}  // namespace Code

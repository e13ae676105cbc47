/*
 * Keeps a list of colour requests, newest last, and steers one mask object towards the colour of
 * the last one. Each change of the top request goes through UpdateOverlaysStack, which gives the
 * mask a new target and a callback for its arrival. On arrival the request on top at that moment
 * is told, or the mask is destroyed when no request is left. The mask is made on demand, so it can
 * come and go many times.
 */
#include "game/shell/UIOverlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/shell/Env.h"
#include "game/shell/TemplateTools.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlayColorized.h"

namespace Code {

UIOverlay::UIOverlay(std::shared_ptr<const UIConfig> config) : config_(std::move(config)) {}

// The configuration given to the constructor wins, then that of Env.UI, then a shared default.
std::shared_ptr<const UIConfig> UIOverlay::Config() const {
    if (config_) return config_;
    if (Env* env = Env::Instance(); env != nullptr && env->UI && env->UI->Config) return env->UI->Config;
    static const auto defaults = std::make_shared<const UIConfig>();
    return defaults;
}

void UIOverlay::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) {
        // The template is built in code: mask and image sit on the root and the camera on a child,
        // and the mask's references to them are set here by hand.
        auto* mask = root.AddComponent<UIOverlayColorized>();
        mask->ownImage = Engine::Ref<Engine::Image>(root.AddComponent<Engine::Image>());
        mask->ownCamera = Engine::Ref<Engine::Camera>(
            Engine::GameObject::Create("Camera", root.transform())->AddComponent<Engine::Camera>());
    });
}

std::shared_ptr<OverlayInstance> UIOverlay::Set(Engine::Object* owner, std::optional<Engine::Color> color,
                                                bool immediately,
                                                OverlayInstance::ReachedCallback onReached) {
    EnsureBackground();
    // The request gets a weak link back to this overlay, so a caller that keeps the request does
    // not keep the overlay alive.
    auto request =
        std::make_shared<OverlayInstance>(weak_from_this(), owner, color, immediately, std::move(onReached));
    overlays_.push_back(request);
    UpdateOverlaysStack();
    return request;
}

std::shared_ptr<OverlayInstance> UIOverlay::Set(Engine::Object* owner, std::optional<Engine::Color> color,
                                                OverlayInstance::ReachedCallback onReached) {
    return Set(owner, color, false, std::move(onReached));
}

std::shared_ptr<OverlayInstance> UIOverlay::SetImmediately(Engine::Object* owner,
                                                           std::optional<Engine::Color> color,
                                                           OverlayInstance::ReachedCallback onReached) {
    return Set(owner, color, true, std::move(onReached));
}

void UIOverlay::Remove(const std::shared_ptr<OverlayInstance>& target) {
    // The top is read before the erase. With requests A, B, C, removing B leaves the mask alone,
    // while removing C sends it to B's colour.
    auto top = CurrentActiveOverlay();
    auto found = std::find(overlays_.begin(), overlays_.end(), target);
    if (found == overlays_.end()) return;
    overlays_.erase(found);
    if (target == top) UpdateOverlaysStack();
}

void UIOverlay::Remove(Engine::Object* owner, bool all) {
    // Requests may have been made without an owner; a null owner must not match them all.
    if (owner == nullptr) return;
    auto top = CurrentActiveOverlay();
    auto ownedBy = [owner](const std::shared_ptr<OverlayInstance>& r) { return r->Owner() == owner; };
    if (all) {
        std::erase_if(overlays_, ownedBy);
    } else {
        auto newest = std::find_if(overlays_.rbegin(), overlays_.rend(), ownedBy);
        if (newest == overlays_.rend()) return;
        // base() of a reverse iterator points one past its element, hence the step. For owners X,
        // Y, X, Y the newest of X is at index 2: base() gives 3, and after std::next it gives 2.
        overlays_.erase(std::next(newest).base());
    }
    if (CurrentActiveOverlay() != top) UpdateOverlaysStack();
}

void UIOverlay::CloseAll() {
    // Works on a copy, so the loop stays valid if closing a request takes it off overlays_.
    std::vector<std::shared_ptr<OverlayInstance>> closing = overlays_;
    for (const auto& request : closing) request->Close();
    overlays_.clear();
    if (activeBackground_) Engine::Object::Destroy(activeBackground_->gameObject());
    activeBackground_ = {};
}

std::shared_ptr<OverlayInstance> UIOverlay::CurrentActiveOverlay() const {
    return overlays_.empty() ? nullptr : overlays_.back();
}

void UIOverlay::EnsureBackground() {
    if (activeBackground_) return;
    auto config = Config();
    UIOverlayBackground* made = nullptr;
    if (auto original = config->overlayBackground.Get()) {
        made = TemplateTools::Instantiate<UIOverlayBackground>(nullptr, *original);
        // The template loaded but its clone has no mask component; the plain object below stands
        // in, as it does for a missing template.
        if (made == nullptr) {
            Engine::Debug::LogError("[UIOverlay] the overlay template '" + config->overlayBackground.Path() +
                                    "' has no overlay background; the mask draws nothing");
        }
    } else {
        // Tells a path that does not load from a configuration that names no template.
        Engine::Debug::LogError(config->overlayBackground.IsSet()
                                    ? "[UIOverlay] the overlay template '" +
                                          config->overlayBackground.Path() +
                                          "' is missing; the mask draws nothing"
                                    : std::string("[UIOverlay] no overlay template in the UI configuration; "
                                                  "the mask draws nothing"));
    }
    if (made == nullptr) made = Engine::GameObject::Create("UIOverlay")->AddComponent<UIOverlayBackground>();
    made->Configure(*config);
    activeBackground_ = Engine::Ref<UIOverlayBackground>(made);
}

void UIOverlay::UpdateOverlaysStack() {
    if (!activeBackground_) {
        // Without a mask there is nothing to fade out, so none is made just for that.
        if (overlays_.empty()) return;
        EnsureBackground();
    }
    auto top = CurrentActiveOverlay();
    std::optional<Engine::Color> color;
    if (top) color = top->Color();
    Engine::Color target = activeBackground_->CurrentColor();
    // Without a colour only the alpha changes: from (1, 0, 0, 0.8) the mask goes to (1, 0, 0, 0)
    // and keeps its hue while fading.
    target.a = 0.0f;
    if (color) target = *color;
    std::weak_ptr<UIOverlay> self = weak_from_this();
    // The flag tells the mask whether a colour was asked for, which alpha 0 alone would not show.
    // With no request left the jump flag is false, so the mask fades out.
    activeBackground_->SetTarget(target, color.has_value(), top && top->Immediately(),
                                 System::Action<>([self] {
                                     if (auto overlay = self.lock()) overlay->OnTargetReached();
                                 }));
}

void UIOverlay::OnTargetReached() {
    // The list is read on arrival, not when the target was set, so a request pushed during a
    // fade-out keeps the mask alive.
    if (overlays_.empty()) {
        if (activeBackground_) Engine::Object::Destroy(activeBackground_->gameObject());
        activeBackground_ = {};
        return;
    }
    overlays_.back()->CallOnReachedAction();
}

}  // namespace Code

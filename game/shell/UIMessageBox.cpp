/*
 * A box starts hidden, gathers close callbacks and ends by destroying its game object. Close runs
 * the callbacks first, while ForcedCloseWithoutCallbacks drops them; both set closed_, which turns
 * any later Close into a no-op.
 */
#include "game/shell/UIMessageBox.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/shell/UIConfig.h"

namespace Code {

namespace {
const System::Action<>& NothingToDo() {
    static const System::Action<> nothing([] {});
    return nothing;
}
}  // namespace

UIMessageBox::UIMessageBox() : onCloseDelegate_{NothingToDo()} {}

void UIMessageBox::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (gameObject() != nullptr) gameObject()->SetActive(visible);
}

void UIMessageBox::SetOnCloseDelegate(System::Action<> callback) {
    // Replaces the whole list, including the initial do-nothing callback; an empty callback just
    // leaves the list empty.
    onCloseDelegate_.clear();
    if (callback) onCloseDelegate_.push_back(std::move(callback));
}

void UIMessageBox::AddOnCloseDelegate(System::Action<> callback) {
    if (callback) onCloseDelegate_.push_back(std::move(callback));
}

void UIMessageBox::ApplyCameraDepth(const UIConfig& config) {
    if (ownCamera)
        ownCamera->SetDepth(IsPopup ? config.messagesPopUpCameraDepth : config.messagesCameraDepth);
}

std::string UIMessageBox::OwnName() const {
    return gameObject() != nullptr ? gameObject()->name() : std::string();
}

void UIMessageBox::Close() {
    if (closed_) return;
    // Set before the callbacks run, so one that calls Close again returns at once instead of
    // recursing.
    closed_ = true;
    Engine::Ref<UIMessageBox> self(this);
    // The callbacks run from a local list, so one that sets or adds callbacks cannot disturb the
    // loop; those new ones are not run by this call.
    std::vector<System::Action<>> chain = std::move(onCloseDelegate_);
    onCloseDelegate_.clear();
    for (const auto& callback : chain) {
        try {
            callback();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("[UIMessageBox] a close callback of '" + OwnName() +
                                    "' failed: " + error.what());
        } catch (...) {
            Engine::Debug::LogError("[UIMessageBox] a close callback of '" + OwnName() + "' failed");
        }
    }
    // A callback may already have destroyed the box; the Ref then reads as none and no second
    // Destroy is made.
    if (self) Engine::Object::Destroy(gameObject());
}

void UIMessageBox::ForcedCloseWithoutCallbacks() {
    closed_ = true;
    onCloseDelegate_.clear();
    if (gameObject() != nullptr) Engine::Object::Destroy(gameObject());
}

void UIMessageBox::OnCreate() {
    Component::OnCreate();
    // SetVisible ignores an unchanged value, so the flag is raised first to make the next call
    // really deactivate the object.
    visible_ = true;
    SetVisible(false);
}

}  // namespace Code

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Camera;
}

namespace Code {

struct UIConfig;

// Base of every message box: a scene object cloned by UIMessages from a template of the UI
// configuration, hidden from its creation until the stack pushes it, ended by Close, which runs
// its close chain in the order the callbacks were added and then destroys the box. A box closes
// once; a callback of the chain that throws is logged and the others still run. Main thread
// only.
class UIMessageBox : public Engine::Component {
public:
    UIMessageBox();
    UIMessageBox(const UIMessageBox&) = default;

    Engine::Ref<Engine::Camera> ownCamera;
    // The popup layer (true) or the ordinary one; set on the template.
    bool IsPopup = false;

    bool Visible() const { return visible_; }
    // Stores the value and (de)activates the box's object; the same value changes nothing.
    void SetVisible(bool visible);
    // Replaces the whole close chain.
    void SetOnCloseDelegate(System::Action<> callback);
    // Appends to the close chain; none adds nothing.
    void AddOnCloseDelegate(System::Action<> callback);
    // Sets the camera's depth for the box's layer.
    void ApplyCameraDepth(const UIConfig& config);

    // Runs the close chain, then destroys the box; a second call does nothing.
    virtual void Close();
    // Destroys the box without running any callback.
    void ForcedCloseWithoutCallbacks();
    bool IsClosed() const { return closed_; }

protected:
    void OnCreate() override;

private:
    std::string OwnName() const;

    bool visible_ = false;
    bool closed_ = false;
    std::vector<System::Action<>> onCloseDelegate_;
};

}  // namespace Code

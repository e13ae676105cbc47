#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Code {

class MetagameRoomUI;

// The piggy bank's bubble on the metagame screen. Show(onClicked) asks for it; showingDelay
// seconds of frame time later (a repeated request keeps the running delay), once the metagame
// controller is registered, it appears over the piggy pivot with "PopupCloud". A tap hides it and
// runs onClicked; Hide drops a pending request. Main thread only.
class MetagamePiggyBubble : public Engine::Component {
public:
    static constexpr const char* kSound = "PopupCloud";

    MetagamePiggyBubble() = default;
    MetagamePiggyBubble(const MetagamePiggyBubble& other);

    Engine::Ref<Engine::GameObject> contentRoot;
    Engine::Ref<Engine::Button> button;
    float showingDelay = 2.0f;

    void Show(System::Action<> onClicked);
    // Places and shows the bubble now (nothing without the pivot's view point).
    void Show();
    void Hide();
    bool IsShowing() const;
    void SetIsShowing(bool showing);
    bool IsShowRequired() const { return isShowRequired; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();

    Engine::Ref<MetagameRoomUI> _metagameRoomUI;
    System::Action<> onClicked;
    float timer = 0.0f;
    bool isShowRequired = false;
    bool hooked = false;
};

}  // namespace Code

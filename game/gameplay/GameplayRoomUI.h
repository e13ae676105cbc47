#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class CustomButton;

// The screen over the level. When its object is created it registers as the gameplay room's UI,
// before the controller, which takes the combo view and the fever view from it. Its full-screen
// press area drives the nozzle: the first press while the hold-to-play hint shows starts the
// level (state Process), every press sets the controller's touch and every release clears it.
// The rest of the screen (labels, progress, piggy bank, options and quit) comes later. Main
// thread only.
class GameplayRoomUI : public Engine::Component {
public:
    GameplayRoomUI() = default;
    GameplayRoomUI(const GameplayRoomUI& other) = default;

    void Press();
    void Release();

    // Editor references.
    Engine::Ref<Engine::GameObject> _gamePanel;
    Engine::Ref<CustomButton> _backgroundButton;
    Engine::Ref<Engine::Transform> _holdToRoot;
    Engine::Ref<Engine::Transform> _holdToPlayLabel;
    Engine::Ref<Engine::Text> _holdToDecorateLabel;
    float _holdToDelay = 1.0f;
    // The fever texts' view and the combo view, read by the controller when it is created.
    Engine::Ref<Engine::Component> feverUI;
    Engine::Ref<Engine::Component> comboBonusView;

    float _holdToTimer = 0.0f;
    bool _isHoldToTimerActive = false;
    bool _isFinilizing = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Code

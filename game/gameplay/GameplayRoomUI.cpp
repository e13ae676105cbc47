#include "game/gameplay/GameplayRoomUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "runtime/Delegate.h"

namespace Code {
namespace {

GameplayController* Controller() {
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    return room != nullptr ? room->Controller.Get() : nullptr;
}

}  // namespace

void GameplayRoomUI::OnCreate() {
    Component::OnCreate();
    Env* env = Env::Instance();
    if (GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr)
        room->OnUILoaded(this);
}

void GameplayRoomUI::OnStart() {
    Component::OnStart();
    if (Engine::Transform* hints = _holdToRoot.Get()) hints->gameObject()->SetActive(true);
    if (Engine::Transform* play = _holdToPlayLabel.Get()) play->gameObject()->SetActive(true);
    if (Engine::Text* decorate = _holdToDecorateLabel.Get()) decorate->gameObject()->SetActive(false);
    if (CustomButton* area = _backgroundButton.Get()) {
        area->PointerDown.Add(System::Action<>::Bind<&GameplayRoomUI::Press>(Engine::Ref<GameplayRoomUI>(this)));
        area->PointerUp.Add(System::Action<>::Bind<&GameplayRoomUI::Release>(Engine::Ref<GameplayRoomUI>(this)));
    }
}

void GameplayRoomUI::OnDestroy() {
    if (CustomButton* area = _backgroundButton.Get()) {
        area->PointerDown.Remove(System::Action<>::Bind<&GameplayRoomUI::Press>(this));
        area->PointerUp.Remove(System::Action<>::Bind<&GameplayRoomUI::Release>(this));
    }
    Component::OnDestroy();
}

void GameplayRoomUI::Press() {
    GameplayController* controller = Controller();
    Engine::Transform* hints = _holdToRoot.Get();
    if (hints != nullptr && hints->gameObject()->activeSelf()) {
        hints->gameObject()->SetActive(false);
        if (controller != nullptr && controller->State == GameplayController::GameplayState::Process) {
            if (Engine::GameObject* panel = _gamePanel.Get()) panel->SetActive(true);
            controller->StartGame();
        }
    }
    _holdToTimer = 0.0f;
    _isHoldToTimerActive =
        !_isFinilizing && controller != nullptr && controller->State == GameplayController::GameplayState::FinishingAnimation;
    if (controller != nullptr) controller->UserTouchGameplay = true;
}

void GameplayRoomUI::Release() {
    GameplayController* controller = Controller();
    if (controller == nullptr) return;
    controller->UserTouchGameplay = false;
    if (controller->State == GameplayController::GameplayState::FinishingSupplying) {
        _holdToTimer = 0.0f;
        _isHoldToTimerActive = true;
    }
}

}  // namespace Code

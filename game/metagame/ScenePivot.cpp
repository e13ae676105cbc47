/*
 * Finds a marked spot under a parent and projects its position through the current room's camera.
 * GetPivotViewPoint relies on Find for the pivot, then asks for the metagame room first and for
 * the gameplay room only when there is no metagame room.
 */
#include "game/metagame/ScenePivot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/metagame/MetagameController.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/RoomManager.h"

namespace Code {

ScenePivot* ScenePivot::Find(const Engine::GameObject* parent, Subject subject) {
    if (parent == nullptr) return nullptr;
    // The first match wins, so a second pivot with the same subject is never returned.
    for (auto* pivot : parent->GetComponentsInChildren<ScenePivot>(true))
        if (pivot->PivotSubject == subject) return pivot;
    return nullptr;
}

std::optional<Engine::Vector3> ScenePivot::GetPivotViewPoint(const Engine::GameObject* parent, Subject subject) {
    ScenePivot* pivot = Find(parent, subject);
    Env* env = Env::Instance();
    if (pivot == nullptr || env == nullptr || !env->Rooms) return std::nullopt;
    Engine::Camera* camera = nullptr;
    if (MetagameRoom* metagame = env->Rooms->MetagameRoom()) {
        // A metagame room with another kind of controller leaves the camera null and the result
        // empty; the gameplay room is not tried instead.
        if (auto* controller = dynamic_cast<MetagameController*>(metagame->Controller())) camera = controller->Camera();
    } else if (GameplayRoom* gameplay = env->Rooms->GameplayRoom()) {
        if (GameplayController* controller = gameplay->Controller.Get()) camera = controller->Camera.Get();
    }
    if (camera == nullptr) return std::nullopt;
    return camera->WorldToViewportPoint(pivot->transform()->position());
}

}  // namespace Code

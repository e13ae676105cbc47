/*
 * Leads from start-up to the first real room in two steps: the overlay's reached callback calls
 * GoOn, and GoOn requests the switch and passes along the action that closes the overlay. The
 * callbacks hold the room and the request weakly, so they keep neither alive and stop when one is
 * gone. The room itself must be owned by a shared_ptr for this to work.
 */
#include "game/shell/PreloadRoom.h"

#include <utility>

#include "engine/Debug.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/shell/EngineDispatcher.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/OverlayInstance.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIManager.h"

namespace Code {

void PreloadRoom::OnEnter(std::shared_ptr<RoomContext> context) {
    Room::OnEnter(std::move(context));
    Env* env = Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Overlay) {
        Engine::Debug::LogError("[PreloadRoom] no overlay to wait on; the player is not sent on");
        return;
    }
    std::weak_ptr<Room> self = weak_from_this();
    env->UI->Overlay->SetImmediately(
        nullptr, env->UI->Config->StartupOverlayColor(),
        OverlayInstance::ReachedCallback([self](std::shared_ptr<OverlayInstance> request) {
            auto room = std::static_pointer_cast<PreloadRoom>(self.lock());
            if (!room) return;
            // Reached inside this room's own entry, the switch would be refused: go on next frame.
            Env* current = Env::Instance();
            // With no Env or room manager this branch is taken too; GoOn then returns without
            // switching and the request stays open.
            if (current == nullptr || !current->Rooms || !current->Rooms->IsSwitching()) {
                room->GoOn(request);
                return;
            }
            // Held weakly while queued. By the time the action runs, the room may be gone or the
            // request closed, so both are checked again before going on.
            std::weak_ptr<OverlayInstance> later = request;
            EngineDispatcher::Enqueue([self, later] {
                auto waiting = std::static_pointer_cast<PreloadRoom>(self.lock());
                auto open = later.lock();
                if (waiting && open && !open->IsClosed()) waiting->GoOn(open);
            });
        }));
}

void PreloadRoom::GoOn(const std::shared_ptr<OverlayInstance>& request) {
    Env* env = Env::Instance();
    if (env == nullptr || !env->Rooms || !env->Inventory) return;
    std::weak_ptr<OverlayInstance> overlay = request;
    System::Action<> closeOverlay([overlay] {
        if (auto open = overlay.lock()) open->Close();
    });
    // Index 0 leads to gameplay with a fresh context; an index of 5, for example, leads to the
    // metagame room with result None and no item. Both switches get the same closing action.
    const bool accepted = env->Inventory->CurrentLevelIndex() == 0
                              ? env->Rooms->SwitchToRoom<GameplayRoom>(
                                    false, std::make_shared<GameplayRoomContext>(), closeOverlay)
                              : env->Rooms->SwitchToRoom<MetagameRoom>(
                                    false,
                                    std::make_shared<MetagameRoomContext>(
                                        MetagameRoomContext::GameplaySessionResult::None, nullptr),
                                    closeOverlay);
    // A refusal is only logged: nothing here retries the switch or closes the request.
    if (!accepted) Engine::Debug::LogWarning("[PreloadRoom] another switch is pending; the overlay stays");
}

}  // namespace Code

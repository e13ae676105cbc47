/*
 * Links the metagame scene to the room that opened it. OnCreate registers the controller with the
 * room, and OnStart then builds the interior and uses the room's context to choose the characters'
 * reaction and the client's look. The look is a 0 or 1 in the prefs, shared by ApplyLook and
 * SwitchPers. References that are not set are skipped, so a scene lacking a character or the
 * constructor still runs the remaining steps.
 */
#include "game/metagame/MetagameController.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/PersCharacter.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomManager.h"
#include "services/ads_analytics/BillboardService.h"

namespace Code {

namespace {

// Null when there is no environment, no room manager or no current metagame room; callers treat
// these cases alike.
MetagameRoom* CurrentMetagameRoom() {
    Env* env = Env::Instance();
    return env != nullptr && env->Rooms ? env->Rooms->MetagameRoom() : nullptr;
}

}  // namespace

// Registration belongs to the live controller; a copy registers itself when made.
MetagameController::MetagameController(const MetagameController& other)
    : Component(other),
      IMetagameController(other),
      roomConstructor(other.roomConstructor),
      camera(other.camera),
      pivots(other.pivots),
      Pers(other.Pers),
      Barman(other.Barman),
      _metagamePlacementVideo(other._metagamePlacementVideo),
      _metagamePlacementBanner(other._metagamePlacementBanner) {}

void MetagameController::OnCreate() {
    Component::OnCreate();
    if (Env::Instance() == nullptr) {
        Engine::Debug::Log("Project started with this scene. Main scene loading =>");
        // OnStart can still run on this object after the load is requested; the flag makes it
        // return before it builds anything.
        standalone_ = true;
        Engine::SceneManager::LoadScene(kMainScene, Engine::LoadSceneMode::Single);
        return;
    }
    if (MetagameRoom* room = CurrentMetagameRoom()) {
        // The room receives the controller before OnStart has built the interior, so it should not
        // expect a finished one during this call.
        room->OnMetagameLoaded(this);
        registered_ = true;
    } else {
        Engine::Debug::LogWarning("[MetagameController] the metagame room is not current; the controller stays unregistered");
    }
}

void MetagameController::OnStart() {
    Component::OnStart();
    if (standalone_) return;
    if (MetagameRoomConstructor* constructor = roomConstructor.Get()) constructor->Construct();
    MetagameRoom* room = CurrentMetagameRoom();
    const MetagameRoomContext* context = room != nullptr ? room->Context.get() : nullptr;
    PlayReaction(context);
    ApplyLook(context);
    TellBillboards();
}

void MetagameController::PlayReaction(const MetagameRoomContext* context) {
    using Result = MetagameRoomContext::GameplaySessionResult;
    // A missing context counts as None, so the characters stay as they are.
    const Result result = context != nullptr ? context->GameplayResult : Result::None;
    switch (result) {
        case Result::Completed:
        case Result::CompletedExtraLevel:
            if (PersCharacter* client = Pers.Get()) client->StartApplause(true);
            // The context can be read here without a check, because a null one gives None and does
            // not reach this case.
            if (PersCharacter* barman = Barman.Get())
                barman->StartDelivering(context->TypeOfDeliveredObject, context->DeliveredObjectColor1,
                                        context->DeliveredObjectColor2);
            break;
        case Result::Failed:
            if (PersCharacter* client = Pers.Get()) client->StartCry(false);
            break;
        case Result::None: break;
    }
}

void MetagameController::ApplyLook(const MetagameRoomContext* context) {
    int look = Engine::Prefs::GetInt(kLookKey, 0);
    if (context != nullptr && context->LastItemReceived) {
        // Flips between 0 and 1: a stored 0 becomes 1, is saved and shows Girl, and the next visit
        // without an item reads 1 and shows Girl again. A missing key counts as 0, which is Boy.
        look = 1 - look;
        Engine::Prefs::SetInt(kLookKey, look);
    }
    if (PersCharacter* client = Pers.Get())
        client->SwitchModel(look != 0 ? PersCharacter::Model::Girl : PersCharacter::Model::Boy);
}

void MetagameController::TellBillboards() {
    BillboardService* billboards = BillboardService::Instance();
    if (billboards == nullptr) return;
    billboards->OnGamePhaseChange(camera.Get());
    if (_metagamePlacementVideo) billboards->PlacementVideos.push_back(_metagamePlacementVideo);
}

int MetagameController::GetMaxBarUpgradeLevel() const {
    MetagameRoomConstructor* constructor = roomConstructor.Get();
    return constructor != nullptr ? constructor->GetMaxGradeLevel() : -1;
}

void MetagameController::UpInteriorToCurrentGrade(System::Action<> onFinish) {
    // Just one branch runs, so the moved callback is not used again. Without a constructor
    // onFinish is called at once, before the characters start, so a caller waiting for it is not
    // left hanging.
    if (MetagameRoomConstructor* constructor = roomConstructor.Get())
        constructor->UpToGrade(std::move(onFinish), true);
    else if (onFinish)
        onFinish();
    if (PersCharacter* client = Pers.Get()) client->StartUpgrade(true);
    if (PersCharacter* barman = Barman.Get()) barman->StartUpgrade(false);
}

void MetagameController::SwitchPers() {
    const int look = Engine::Prefs::GetInt(kLookKey, 0);
    Engine::Prefs::SetInt(kLookKey, 1 - look);
    // Here look is the value before the flip, so the test is the reverse of the one in ApplyLook:
    // a stored 1 is saved as 0 and shows Boy.
    if (PersCharacter* client = Pers.Get())
        client->SwitchModel(look == 1 ? PersCharacter::Model::Boy : PersCharacter::Model::Girl);
}

}  // namespace Code

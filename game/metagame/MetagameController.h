#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/IMetagameController.h"
#include "runtime/Delegate.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Code {

class MetagameRoomConstructor;
class MetagameRoomContext;
class PersCharacter;

// The sweet-shop scene's controller. When made it registers with the current metagame room
// (opened without an environment it loads the scene "Main" instead and skips its start). When it
// starts it builds the interior, plays the characters' reaction to the level just played
// (applause and delivery after a win, crying after a failure), alternates the client's look after
// a visit that brought an item (prefs "MetagamePersModel") and hands its camera and video
// billboard to the billboard service. The main screen and the bubbles reach it through the room.
// Main thread only.
class MetagameController : public Engine::Component, public IMetagameController {
public:
    static constexpr const char* kLookKey = "MetagamePersModel";
    static constexpr const char* kMainScene = "Main";

    MetagameController() = default;
    MetagameController(const MetagameController& other);

    Engine::Ref<MetagameRoomConstructor> roomConstructor;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::GameObject> pivots;
    Engine::Ref<PersCharacter> Pers;
    Engine::Ref<PersCharacter> Barman;
    Engine::Ref<Engine::GameObject> _metagamePlacementVideo;
    Engine::Ref<Engine::GameObject> _metagamePlacementBanner;

    Engine::Component& ControllerComponent() override { return *this; }

    MetagameRoomConstructor* GetRoomConstructor() const { return roomConstructor.Get(); }
    PersCharacter* GetClientCharacter() const { return Pers.Get(); }
    PersCharacter* GetBarmanCharacter() const { return Barman.Get(); }
    // The interior's highest grade; -1 without a constructor or interior objects.
    int GetMaxBarUpgradeLevel() const;
    // Raises the interior to the current grade with animations (onFinish once every slot is done)
    // and plays "Upgrade1" on both characters.
    void UpInteriorToCurrentGrade(System::Action<> onFinish);
    // Flips the stored look; shows Boy when it was 1, else Girl.
    void SwitchPers();

    Engine::Camera* Camera() const { return camera.Get(); }
    Engine::GameObject* Pivots() const { return pivots.Get(); }
    bool Registered() const { return registered_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlayReaction(const MetagameRoomContext* context);
    void ApplyLook(const MetagameRoomContext* context);
    void TellBillboards();

    bool registered_ = false;
    bool standalone_ = false;
};

}  // namespace Code

#pragma once

// The gameplay nozzle: it owns the cream emitter, the press animation, the particles shown while
// cream flows and the nozzle skin (an instance of a valve template under supplySpawnPoint). The
// level controller calls Supply every frame with whether cream should flow: a press plays the
// press-down first and switches the emitter on only once it has fully played; a release waits
// until the emitter may stop (its rope has more than 5 rings). While cream flows every third
// Supply gives a selection haptic pulse, when the player's vibration switch is on. A skin name
// the catalogue does not hold as a valve keeps the current skin ("v0" at first) and is logged
// as an error. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/CreamCreator.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Code {

class Conveyor;
class SupplyAnimation;
class ValveAsset;
struct LevelSettings;

class Valve : public Engine::Component {
public:
    static constexpr int HAPTIC_PERIOD_ANDROID = 3;
    static constexpr const char* kDefaultValveName = "v0";
    // (collider hit, ring handle, world point): the first contact of every ring.
    using CreamCollision = CreamCreator::OnCollide;

    Valve() = default;
    Valve(const Valve& other) = default;

    // Initialises the emitter, then shows the skin: the level's own nozzle when the level asks
    // for it, else valveNameOverride when set, else the inventory's valve.
    virtual void Init(Conveyor* conveyor, const std::string& valveNameOverride, CreamCollision onCreamCollision,
                      std::shared_ptr<const LevelSettings> levelSettings);
    // The emitter's world position.
    virtual Engine::Vector3 SpawnPos() const;
    // Pressed, and the press-down has fully played.
    virtual bool IsSupplyingInProcess() const;
    virtual void Supply(bool isOn, bool impressivePushing);
    // Shows or hides the particles while the Effects option is on; leaves them alone otherwise.
    virtual void TurnParticles(bool isOn);
    virtual void SetSupplyAnimationTimeScale(float timeScale);
    // Shows an instance of the template as the skin and destroys the one before; stores nothing.
    void UpdateSkin(const ValveAsset* asset);
    // Prepares a hidden instance of the template for the finish.
    virtual void SetUnderstudySkin(std::shared_ptr<const ValveAsset> asset);
    void SwapToUnderstudySkin();
    CreamCreator* GetCreamCreator() const { return creamCreator.Get(); }
    const std::string& ValveName() const { return valveName_; }

    // Authored references.
    Engine::Ref<CreamCreator> creamCreator;
    Engine::Ref<Engine::GameObject> particles;
    Engine::Ref<SupplyAnimation> _supplyAnimation;
    Engine::Ref<Engine::Transform> supplySpawnPoint;

    bool IsSupplying = false;
    Engine::Ref<ValveAsset> Asset;

private:
    void MakeHaptic();
    bool AnimationReady() const;
    ValveAsset* Spawn(const Engine::GameObject& original);
    // The catalogue's valve of that name; none (logged) when there is none.
    std::shared_ptr<ValveAsset> LoadValve(const std::string& name) const;

    Engine::Ref<Engine::GameObject> _oldAsset;
    int haptic_period_counter = 0;
    Engine::Ref<ValveAsset> understudyValveAsset;
    std::string valveName_ = kDefaultValveName;
};

}  // namespace Code

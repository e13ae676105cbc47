#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Code {

class Conveyor;
class CreamCreator;
class ValveAsset;
struct LevelSettings;

// The cream nozzle over the tape at x 0. The level controller initialises it once per level and
// tells it every frame whether to emit. This form keeps only what the controller asks: whether it
// is emitting (the last Supply's answer), where the cream leaves it, the press-animation time
// scale and the understudy skin; the rope, the skins and the press animation come later. Main
// thread only.
class Valve : public Engine::Component {
public:
    // (collider hit, particle index, world point), called by the cream when a particle lands.
    using CreamCollision = System::Action<Engine::Collider*, int, Engine::Vector3>;

    Valve() = default;
    Valve(const Valve& other) = default;

    virtual void Init(Conveyor* conveyor, const std::string& overrideName, CreamCollision onCreamCollision,
                      std::shared_ptr<const LevelSettings> settings);
    // Where the cream leaves the nozzle: the spawn point's world position, else the valve's own.
    virtual Engine::Vector3 SpawnPos() const;
    virtual bool IsSupplyingInProcess() const { return supplying_; }
    virtual void Supply(bool on, bool impressive);
    virtual void TurnParticles(bool on) { particlesOn_ = on; }
    virtual void SetSupplyAnimationTimeScale(float timeScale) { supplyAnimationTimeScale_ = timeScale; }
    virtual void SetUnderstudySkin(std::shared_ptr<const ValveAsset> asset) { understudySkin_ = std::move(asset); }

    // Editor references.
    Engine::Ref<CreamCreator> creamCreator;
    Engine::Ref<Engine::Transform> spawnPoint;

    bool ParticlesOn() const { return particlesOn_; }
    float SupplyAnimationTimeScale() const { return supplyAnimationTimeScale_; }
    const std::shared_ptr<const ValveAsset>& UnderstudySkin() const { return understudySkin_; }
    const CreamCollision& OnCreamCollision() const { return onCreamCollision_; }

private:
    CreamCollision onCreamCollision_;
    std::shared_ptr<const ValveAsset> understudySkin_;
    bool supplying_ = false;
    bool particlesOn_ = false;
    float supplyAnimationTimeScale_ = 1.0f;
};

}  // namespace Code

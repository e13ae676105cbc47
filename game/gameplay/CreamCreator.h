#pragma once

// The cream emitter at the nozzle's tip: the component face of the cream rope (CreamRope). The
// valve initialises it and switches it on and off; the conveyor steps it once a frame with the
// tape's movement, after refreshing its collision detectors; each step the rope's rings are
// handed to the current skin's mesh builder and the result goes to CreamMeshObject's mesh. The
// first contact of every ring with a collider reaches onCollide with the collider, the ring's
// handle (its index in Rope(), valid until the ring is taken out) and the contact point.
//
// The skin is named by the stored "CreamSkin" option ("WhiteStar" at first). A name the
// content catalogue does not hold as a cream skin keeps the current skin, is logged as an error
// and is not stored. Nothing steps or switches while the gameplay flag is off or the emitter's
// object is inactive; a frame time of 0 or less skips the step. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/CreamMeshBuilder.h"
#include "game/gameplay/CreamRope.h"
#include "runtime/Delegate.h"
#include "runtime/Guid.h"

namespace Engine {
class Collider;
class GameObject;
class MeshFilter;
}  // namespace Engine

namespace Code {

class Conveyor;
class CreamSkinAsset;

class CreamCreator : public Engine::Component {
public:
    using CreamForm = CreamRope::CreamForm;
    using OnCollide = System::Action<Engine::Collider*, int, Engine::Vector3>;

    static constexpr const char* kDefaultSkinName = "WhiteStar";

    CreamCreator();
    CreamCreator(const CreamCreator& other) = default;

    // Keeps the conveyor and the callback, reads the stored cream form, moves the freeze line to
    // x -3.75, gives the mesh object a new empty mesh and applies the stored skin.
    void Init(Conveyor* conveyor, OnCollide onCollide);
    // One simulation step with the tape's movement of this frame (zero while it stands).
    virtual void UpdateSelf(const Engine::Vector3& tapeDeltaPos, float speedScale);
    // On: starts the loop sound and runs the pre-steps that make a rope hang at once. Off: stops
    // the sound; the next due emission ends the rope.
    void Turn(bool on, bool impressivePushing);
    // No rope is being emitted, or it has more than 5 rings.
    bool CanTurnedOff() const { return rope_.CanTurnedOff(); }
    // Off without stopping the sound or ending the rope at once.
    void TurnOff() { rope_.TurnOff(); }
    void StartSound();
    void StopSound();
    // Ends the rope, moves every ring to the pool and answers a copy of the mesh object (own mesh
    // and material) holding the cream laid so far; the live mesh is left empty.
    Engine::GameObject* DetachCreamMesh();
    // Loads the named skin from the content catalogue and shows it; false (logged, nothing
    // changed) when the catalogue holds no cream skin of that name.
    bool SetCreamSkinWithoutSaving(const std::string& skinName);
    const std::string& CreamSkinName() const { return creamSkinName; }
    // SetCreamSkinWithoutSaving, then the name is stored as the "CreamSkin" option.
    void CreamSkinName(const std::string& skinName);
    // Rebuilds the cream mesh from the live rings.
    void UpdateMesh();

    const CreamRope& Rope() const { return rope_; }
    const std::shared_ptr<CreamSkinAsset>& CurrentSkin() const { return creamSkinAsset; }
    // Rings emitted since the level began, and the most rings alive at once.
    int RingsEmitted() const { return rope_.generation(); }
    int PeakRingCount() const { return peakRingCount_; }
    const CreamMeshData& MeshData() const { return mesh_; }

    // Authored values (code defaults).
    float speed = 0.5f;
    float newLayerPeriod = 0.5f;
    float gravity = 0.1f;
    float strFunction = 0.65f;
    Engine::Ref<Engine::GameObject> CreamMeshObject;
    // The gameplay nozzle object, whose particle systems take the skin's colour.
    Engine::Ref<Engine::GameObject> particlesRoot;

private:
    CreamRope::StepInput Input(const Engine::Vector3& tapeDelta, float speedScale) const;
    Engine::MeshFilter* MeshFilter() const;
    void NotePeak();
    void OnRingCollided(CollisionDetector& detector, int ring, Engine::Vector3 point);

    CreamRope rope_;
    CreamMeshData mesh_;
    Engine::Ref<Conveyor> conveyor;
    std::shared_ptr<CreamSkinAsset> creamSkinAsset;
    std::string creamSkinName = kDefaultSkinName;
    OnCollide onCollide;
    std::optional<System::Guid> playedCreamLoopSoungGUID;
    int peakRingCount_ = 0;
};

}  // namespace Code

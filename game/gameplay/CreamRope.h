#pragma once

// The cream rope under the nozzle, as a simulation with no engine objects: rings are plain
// records (CreamParticle) kept in one array with a free list, addressed by index. While switched
// on it emits a ring at a fixed period and links the rings of one press into a rope; each step
// grows the rings and tests their contacts against the detector table, takes out frozen rings,
// relaxes the rope as springs under gravity (a Jacobi step), orients the free rings and runs the
// emission clock. Same inputs give bit-identical results (single precision, no contraction, no
// hash-ordered walks). After warm-up a step allocates nothing.
//
// The cream emitter component owns one, steps it once a frame from the conveyor and rebuilds
// the mesh when UpdateSelf says so. Main thread only; onCollide runs inside UpdateSelf.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/gameplay/CollisionDetectorTable.h"
#include "game/gameplay/CreamParticle.h"
#include "game/gameplay/CreamSkinProfile.h"

namespace Code {

class CreamRope {
public:
    enum class CreamForm { None = 0, Sine = 1, Straight = 2 };

    static constexpr int IMPRESSIVE_PUSHING = 22;
    static constexpr int UNIMPRESSIVE_PUSHING = 15;
    static constexpr int VERY_FIRST_PUSHING = 15;
    static constexpr float NewLayerPeriodScale = 1.0f;

    // Authored values of the emitter (code defaults), and the bounds that take out rings that
    // never land: a ring that sticks to nothing freezes below lostFloorY or older than
    // lostMaxAge simulated seconds.
    struct Settings {
        float speed = 0.5f;
        float newLayerPeriod = 0.5f;
        float gravity = 0.1f;
        float strFunction = 0.65f;
        CreamForm currentCreamForm = CreamForm::Straight;
        float minCreamXPosition = -3.75f;
        float lostFloorY = -5.0f;
        float lostMaxAge = 60.0f;
    };

    // One frame's inputs. frameTime is the scaled frame time; a step with frameTime <= 0 does
    // nothing. tapeDelta is how far the tape moved (the tape moves by -tapeDelta); realTime is
    // the seconds since start-up in real time (the sway's phase).
    struct StepInput {
        float frameTime = 0.0f;
        Engine::Vector3 tapeDelta;
        float speedScale = 1.0f;
        float realTime = 0.0f;
        bool conveyorStopped = false;
        const CollisionDetectorTable* colliders = nullptr;
    };

    // (detector touched, ring index, contact point): the first contact of every ring.
    using CollideCallback = std::function<void(CollisionDetector&, int, Engine::Vector3)>;

    CreamRope();
    explicit CreamRope(Settings settings);

    // One frame's step; true when the mesh is due to be rebuilt (more than one ring).
    bool UpdateSelf(const StepInput& input);
    // Switches on (with the pre-steps that make a rope hang at once) or off.
    void Turn(bool on, bool impressivePushing, const StepInput& input);
    bool CanTurnedOff() const { return prevPart_ < 0 || lastFamilyLength_ > 5; }
    // Off without ending the rope at once: the next due emission ends it.
    void TurnOff() { turnedOn_ = false; }
    // Puts the switch back as it was, with no pre-steps (the emitter's mesh detach ends the rope
    // with the switch off, then restores it).
    void RestoreTurnedOn(bool on) { turnedOn_ = on; }
    // Emits one ring while on, ends the rope while off.
    void CreateNewLayer(const StepInput& input);
    // Every live ring goes to the pool; the rope is left empty.
    void ReleaseAll();
    // Makes room for this many rings ahead (no allocation until the rope grows past it).
    void Reserve(int rings);

    void SetEmitterPosition(Engine::Vector3 p) { emitterPosition_ = p; }
    Engine::Vector3 EmitterPosition() const { return emitterPosition_; }
    void SetSkin(std::shared_ptr<const CreamSkinProfile> skin) { skin_ = std::move(skin); }
    void SetOnCollide(CollideCallback callback) { onCollide_ = std::move(callback); }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    const std::vector<int>& AllParts() const { return allParts_; }
    const CreamParticle& Ring(int index) const { return rings_[static_cast<std::size_t>(index)]; }
    CreamParticle& Ring(int index) { return rings_[static_cast<std::size_t>(index)]; }
    int PoolCount() const { return static_cast<int>(partsPool_.size()); }
    int RingObjectCount() const { return static_cast<int>(rings_.size()); }
    int generation() const { return generation_; }
    int lastFamilyLength() const { return lastFamilyLength_; }
    int prevPart() const { return prevPart_; }
    float targetScale() const { return targetScale_; }
    float str() const { return str_; }
    float sineAmp() const { return sineAmp_; }
    float elapsed() const { return elapsed_; }
    bool turnedOn() const { return turnedOn_; }
    bool veryFirstValving() const { return veryFirstValving_; }
    // Pre-steps run by the last switch-on.
    int lastPreStepCount() const { return lastPreStepCount_; }

    // s = sqrt(0.0166666 / frameTime): 1 at 60 frames a second.
    static float FrameRateMeasure(float frameTime);
    static int PreStepCount(float s, bool impressive, bool first);
    static int RoundHalfEven(float x);
    static float LerpFloat(float a, float b, float step);
    static float LerpFloat(float stepA, float valA, float stepB, float valB, float step);

    // Rope walks from a ring along its older links.
    bool IsTouchGround(int ring) const;
    void TriggerEntered(int ring, const std::shared_ptr<CollisionDetector>& detector);

private:
    void FixedStep(const std::vector<int>& list, int subSteps, bool collisions, float gravityScale, float s,
                   Engine::Vector3 tapeDelta, float speedScale);
    void TakeOut();
    void UpdateSize(int ring, float minX, bool collisions, float f);
    void RefreshPhysics(const std::vector<int>& list, float g, Engine::Vector3 d);
    void ApplyPositionAndRotation(CreamParticle& r);
    bool UpdateTimings(bool mesh, float speedScale, float periodScale);
    void InitRing(int ring);
    static void CalculateDirs(CreamParticle& r);
    void SetTargetScaleWithFade(int ring, float scale);
    void SetStrFunction(int ring, float value);
    void ResetAdditionalOrthoVector(int ring);
    void SetAdditionalSpeedVectorWithGradient(int ring, float v, float delta);

    Settings settings_;
    std::vector<CreamParticle> rings_;
    std::vector<int> partsPool_;
    std::vector<int> allParts_;
    std::vector<int> newCreatedParts_;
    bool collectingNew_ = false;
    std::vector<CollisionDetector*> candidates_;
    float elapsed_ = 0.0f;
    int generation_ = 0;
    bool veryFirstValving_ = true;
    int lastFamilyLength_ = 0;
    bool turnedOn_ = false;
    int prevPart_ = -1;
    float targetScale_ = 0.01f;
    float sineAmp_ = 0.0f;
    float str_ = 1.0f;
    int lastPreStepCount_ = 0;
    Engine::Vector3 emitterPosition_;
    std::shared_ptr<const CreamSkinProfile> skin_;
    CollideCallback onCollide_;
    const StepInput* in_ = nullptr;
};

}  // namespace Code

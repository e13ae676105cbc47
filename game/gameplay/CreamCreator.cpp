/*
 * Drives a simulated cream rope from a scene component: frame time, tape movement and the
 * conveyor's colliders are packed into one step input, the rope is advanced with it, and the
 * resulting mesh goes to the mesh object. Init has to come first, since it hands over the tuning
 * values, callback, mesh and skin. UpdateSelf then advances the rope, Turn opens or closes the
 * flow together with its loop sound, and DetachCreamMesh bakes the laid cream into a separate
 * object. The current skin supplies both the profile given to the rope and the builder that
 * UpdateMesh uses.
 */
#include "game/gameplay/CreamCreator.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/CreamSkinAsset.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRules.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"

namespace Code {

namespace {

// Null while the environment or its rules do not exist, so callers test the result before use.
GameplayRules* Rules() {
    Env* env = Env::Instance();
    return env ? env->Rules.get() : nullptr;
}

// A missing value counts as Straight without a log; an unknown name is logged and also ends as
// Straight.
CreamRope::CreamForm ParseCreamForm(const std::optional<std::string>& stored) {
    const std::string name = stored.value_or("Straight");
    if (name == "None") return CreamRope::CreamForm::None;
    if (name == "Sine") return CreamRope::CreamForm::Sine;
    if (name != "Straight")
        Engine::Debug::LogError(fmt::format("CreamCreator: unknown cream form '{}'; the cream stays Straight", name));
    return CreamRope::CreamForm::Straight;
}

}  // namespace

CreamCreator::CreamCreator() {
    // Before Init nothing freezes on the left of the tape.
    rope_.settings().minCreamXPosition = 4.0f;
}

void CreamCreator::Init(Conveyor* conveyorToUse, OnCollide callback) {
    conveyor = conveyorToUse;
    onCollide = std::move(callback);
    // The tuning fields are copied once, so changing speed or gravity on the component after Init
    // does not reach the rope.
    CreamRope::Settings& s = rope_.settings();
    s.speed = speed;
    s.newLayerPeriod = newLayerPeriod;
    s.gravity = gravity;
    s.strFunction = strFunction;
    GameplayRules* rules = Rules();
    s.currentCreamForm = ParseCreamForm(rules ? rules->CreamForm.Value() : std::nullopt);
    s.minCreamXPosition = -3.75f;
    if (Engine::MeshFilter* filter = MeshFilter()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>());
    // On success this also writes the name back, so a run with no stored skin ends with the
    // default name stored.
    CreamSkinName(rules && rules->CreamSkin.Value() ? *rules->CreamSkin.Value() : std::string(kDefaultSkinName));
    // A stored name the catalogue does not hold leaves the first skin in place.
    if (!creamSkinAsset) SetCreamSkinWithoutSaving(creamSkinName);
}

// The colliders are passed as a pointer into the conveyor's own table, so the result is for use
// within one rope call and not for keeping. Without a conveyor the two conveyor fields keep their
// StepInput defaults.
CreamRope::StepInput CreamCreator::Input(const Engine::Vector3& tapeDelta, float speedScale) const {
    CreamRope::StepInput in;
    in.frameTime = Engine::Time::deltaTime();
    in.tapeDelta = tapeDelta;
    in.speedScale = speedScale;
    in.realTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
    if (const Conveyor* c = conveyor.Get()) {
        in.conveyorStopped = c->IsStopped;
        in.colliders = &c->Colliders;
    }
    return in;
}

void CreamCreator::UpdateSelf(const Engine::Vector3& tapeDeltaPos, float speedScale) {
    if (!GameplayController::IsGameplayActive() || !gameObject()->activeInHierarchy()) return;
    // Set before the step, because a ring emitted during the step starts at this position.
    rope_.SetEmitterPosition(transform()->position());
    // Bound again at each step: the lambda captures this, and a copied component would otherwise
    // hold a callback aimed at its source.
    rope_.SetOnCollide([this](CollisionDetector& detector, int ring, Engine::Vector3 point) {
        OnRingCollided(detector, ring, point);
    });
    const bool meshDue = rope_.UpdateSelf(Input(tapeDeltaPos, speedScale));
    NotePeak();
    if (meshDue) UpdateMesh();
}

void CreamCreator::OnRingCollided(CollisionDetector& detector, int ring, Engine::Vector3 point) {
    if (onCollide) onCollide(detector.collider.Get(), ring, point);
}

void CreamCreator::Turn(bool on, bool impressivePushing) {
    if (rope_.turnedOn() == on || !gameObject()->activeInHierarchy()) return;
    if (on) {
        StartSound();
        // The rope's pre-steps emit rings straight away, so the emitter position has to be current
        // before Turn runs.
        rope_.SetEmitterPosition(transform()->position());
    } else {
        StopSound();
    }
    rope_.Turn(on, impressivePushing, Input(Engine::Vector3::zero, 1.0f));
    NotePeak();
}

void CreamCreator::NotePeak() {
    peakRingCount_ = std::max(peakRingCount_, static_cast<int>(rope_.AllParts().size()));
}

void CreamCreator::StartSound() {
    if (playedCreamLoopSoungGUID) return;
    Env* env = Env::Instance();
    if (!env || !env->Sound) return;
    playedCreamLoopSoungGUID = env->Sound->PlaySound(AudioKeys::Gameplay::CreamLoop, true);
}

void CreamCreator::StopSound() {
    if (!playedCreamLoopSoungGUID) return;
    // The handle is cleared before the sound service is looked up, so StartSound can begin a new
    // loop even if the service was gone here.
    const std::optional<System::Guid> playback = std::exchange(playedCreamLoopSoungGUID, std::nullopt);
    Env* env = Env::Instance();
    if (env && env->Sound) env->Sound->StopSound(playback);
}

Engine::MeshFilter* CreamCreator::MeshFilter() const {
    Engine::GameObject* object = CreamMeshObject.Get();
    return object ? object->GetComponent<Engine::MeshFilter>() : nullptr;
}

void CreamCreator::UpdateMesh() {
    // The mesh data is rebuilt even when there is no mesh filter, which keeps MeshData in step
    // with the rope.
    const CreamSkinMeshBuilder& builder =
        creamSkinAsset ? creamSkinAsset->MeshBuilder() : GameplayContentTemplates::DefaultCreamBuilder();
    builder.CreateCreamMesh(rope_, mesh_);
    Engine::MeshFilter* filter = MeshFilter();
    if (!filter) return;
    if (!filter->sharedMesh()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>());
    mesh_.ApplyTo(*filter->sharedMesh());
}

Engine::GameObject* CreamCreator::DetachCreamMesh() {
    const bool wasOn = rope_.turnedOn();
    // With the flow off, CreateNewLayer takes its ending branch and fades the tail; the mesh is
    // then built while the rings are still in the rope.
    rope_.TurnOff();
    rope_.CreateNewLayer(Input(Engine::Vector3::zero, 1.0f));
    UpdateMesh();
    rope_.ReleaseAll();
    Engine::GameObject* copy = nullptr;
    if (Engine::GameObject* object = CreamMeshObject.Get()) {
        copy = Engine::Object::Instantiate(object, object->transform()->parent());
        // The copy gets its own mesh, since the later UpdateMesh empties the live one and would
        // empty a shared mesh with it.
        if (auto* filter = copy->GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh())
            filter->SetSharedMesh(std::make_shared<Engine::Mesh>(*filter->sharedMesh()));
        if (auto* renderer = copy->GetComponent<Engine::Renderer>(); renderer && renderer->sharedMaterial())
            renderer->SetSharedMaterial(std::make_shared<Engine::Material>(*renderer->sharedMaterial()));
    }
    // The rope has no rings by now, so this build clears the live mesh.
    UpdateMesh();
    rope_.RestoreTurnedOn(wasOn);
    return copy;
}

bool CreamCreator::SetCreamSkinWithoutSaving(const std::string& skinName) {
    Env* env = Env::Instance();
    std::shared_ptr<CreamSkinAsset> skin;
    if (env && env->Content) {
        // Registration comes before the load so that the lookup can find the templates it adds.
        GameplayContentTemplates::Register(*env->Content);
        skin = env->Content->LoadContentAsset<CreamSkinAsset>(ContentAsset::AssetType::CreamSkin, skinName);
    }
    if (!skin) {
        Engine::Debug::LogError(fmt::format("CreamCreator: the content catalogue has no cream skin '{}'; keeping '{}'",
                                            skinName, creamSkinName));
        return false;
    }
    // Nothing is changed until the asset is known to exist, so a failed load leaves skin, name and
    // material as they were. The mesh itself is not rebuilt here; the new builder shows at the
    // next UpdateMesh.
    creamSkinAsset = skin;
    creamSkinName = skinName;
    rope_.SetSkin(skin->Profile());
    if (Engine::GameObject* object = CreamMeshObject.Get()) {
        if (auto* renderer = object->GetComponent<Engine::Renderer>(); renderer && skin->Material)
            renderer->SetSharedMaterial(skin->Material);
    }
    skin->SetMainColorToParticles(particlesRoot.Get());
    return true;
}

void CreamCreator::CreamSkinName(const std::string& skinName) {
    if (!SetCreamSkinWithoutSaving(skinName)) return;
    if (GameplayRules* rules = Rules()) rules->CreamSkin.SetValue(skinName);
}

}  // namespace Code

// The finishing of a level: the pre-finish preparation, the nozzle's last rise, the jar presses
// and the delivery box that hands the level on to its completion.
#include "game/gameplay/GameplayController.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/gameplay/Confiture.h"
#include "game/gameplay/ConfitureFalling.h"
#include "game/gameplay/ConfitureFallingPieces.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "game/gameplay/FinalJar.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/Valve.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/MovingAnimation.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"

namespace Code {

namespace {

// Distances are in world units along Y; callers negate this one to move things down.
constexpr float kSceneItemsDrop = 10.0f;
constexpr float kNozzleRise = 4.0f;
constexpr float kFinishPivotDegreesPerSecond = 35.0f;
constexpr float kJarLeavesAfter = 1.0f;
constexpr float kBoxComesAfter = 1.7f;
const Engine::Vector3 kBoxLocalPosition(0.0f, 0.3f, 0.0f);

SoundHelper* Sound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

// The room configuration's finishing settings, or none.
std::shared_ptr<const FinishingFlowConfig> FlowConfig() {
    // Each link may be missing, and a room configuration of another type fails the cast; both give
    // a null result that callers must handle.
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    const auto* config = room != nullptr ? dynamic_cast<const GameplayRoomConfig*>(room->Config().get()) : nullptr;
    return config != nullptr ? config->finishingFlowConfig.Get() : nullptr;
}

// Without settings the move gets a default-constructed curve, so the animation chain is still
// started.
Engine::AnimationCurve MoveOutGraph() {
    const auto flow = FlowConfig();
    return flow ? flow->SceneItemsMoveOutGraph : Engine::AnimationCurve();
}

Engine::AnimationCurve MoveInGraph() {
    const auto flow = FlowConfig();
    return flow ? flow->SceneItemsMoveInGraph : Engine::AnimationCurve();
}

// The live shapes on the tape, first to last.
std::vector<Shape*> LiveShapes(const Conveyor* conveyor) {
    std::vector<Shape*> shapes;
    if (conveyor == nullptr) return shapes;
    for (const Engine::Ref<Shape>& shape : conveyor->Shapes)
        if (Shape* live = shape.Get()) shapes.push_back(live);
    return shapes;
}

// The target is worked out from the position at the time of the call, not from a rest position.
// Moves that overlap would therefore add up from wherever the object happens to be.
void MoveBy(Engine::GameObject* object, const Engine::AnimationCurve& curve, float dy, System::Action<> onArrived) {
    MovingAnimation::AddTo(object, curve, object->transform()->position() + Engine::Vector3(0.0f, dy, 0.0f),
                           std::move(onArrived));
}

struct BoxFinish {
    const char* sound;
    float wait;
};

// A null sound means nothing is played, but the wait still applies. Metall holds the level for
// 3.25 seconds, one second longer than the others.
BoxFinish BoxFinishOf(FinalAnimatedBox::BoxType type) {
    using BoxType = FinalAnimatedBox::BoxType;
    switch (type) {
    case BoxType::Common: return {AudioKeys::Gameplay::Box, 2.25f};
    case BoxType::Plastic: return {AudioKeys::Gameplay::BoxPlastic, 2.25f};
    case BoxType::Metall: return {AudioKeys::Gameplay::BoxGold, 3.25f};
    case BoxType::FastFood: return {AudioKeys::Gameplay::BoxBurger, 2.25f};
    case BoxType::Unknown:
    case BoxType::Soap: break;
    }
    return {nullptr, 2.25f};
}

}  // namespace

// Clears the scene for the finish: the cream already laid is handed to a shape, all shapes but the
// last sink with the tape, and the nozzle goes up, changes its skin and comes back down. The moves
// run on after this method returns, whereas the progress and combo flags change at once.
void GameplayController::BreforeFinishPreparing() {
    const Engine::AnimationCurve moveOut = MoveOutGraph();
    Code::Conveyor* conveyor = Conveyour.Get();
    const std::vector<Shape*> shapes = LiveShapes(conveyor);
    // The cream goes to the shape before the last, since the last one stays for the finish. With 5
    // shapes that is index 3; a lone shape holds the cream itself, and an empty tape gives no
    // holder.
    Shape* holder = shapes.size() >= 2 ? shapes[shapes.size() - 2] : (shapes.empty() ? nullptr : shapes.back());
    if (holder == nullptr) Engine::Debug::LogWarning("GameplayController: no shape on the tape at the pre-finish");

    // The cream laid so far stays on its shape; the emitter rests until the finishing cream.
    Code::Valve* valve = Valve.Get();
    if (CreamCreator* cream = valve != nullptr ? valve->creamCreator.Get() : nullptr) {
        Engine::GameObject* laid = cream->DetachCreamMesh();
        // Done before the shapes start to move, so that the laid cream sinks together with its
        // shape.
        if (laid != nullptr && holder != nullptr) laid->transform()->SetParent(holder->transform(), true);
        cream->TurnOff();
        cream->gameObject()->SetActive(false);
        cream->StopSound();
    }

    // The last shape stays in place: with 4 shapes, indices 0 to 2 move. Adding 1 to i rather than
    // subtracting 1 from the size keeps an empty list from wrapping around to a huge unsigned
    // bound.
    for (std::size_t i = 0; i + 1 < shapes.size(); ++i)
        MoveBy(shapes[i]->gameObject(), moveOut, -kSceneItemsDrop, {});
    if (conveyor != nullptr) {
        // The conveyor's own object moves when it has no separate tape.
        Engine::Transform* tape = conveyor->_tape ? conveyor->_tape.Get() : conveyor->transform();
        MoveBy(tape->gameObject(), moveOut, -kSceneItemsDrop, {});
    }

    const Engine::Ref<GameplayController> self(this);
    // The skin is swapped at the top of the rise, and the second move starts from there, so +4 and
    // then -4 bring the nozzle back to its starting height. The press is forced down only after
    // that return.
    MoveNozzle(kNozzleRise, moveOut, [self] {
        GameplayController* controller = self.Get();
        if (controller == nullptr) return;
        if (Code::Valve* nozzle = controller->Valve.Get()) nozzle->SwapToUnderstudySkin();
        controller->MoveNozzle(-kNozzleRise, MoveInGraph(), [self] {
            if (!self) return;
            if (SupplyAnimation* press = self->GetComponentInChildren<SupplyAnimation>(true)) press->ForcedDownAndStop();
        });
    });

    // Switched off without waiting for the nozzle, so the moves above do not delay the end of
    // progress and combo gains.
    levelProgressAvailable = false;
    comboBonusIncreaseAvailable = false;
    if (ComboBonus) ComboBonus->DisableComboBonus();
}

// Moves the object that carries the SupplyAnimation. When there is none, the arrival callback runs
// immediately, so the steps chained to it still happen.
void GameplayController::MoveNozzle(float offset, const Engine::AnimationCurve& curve, System::Action<> onArrived) {
    SupplyAnimation* press = GetComponentInChildren<SupplyAnimation>(true);
    Engine::GameObject* nozzle = press != nullptr ? press->gameObject() : nullptr;
    if (nozzle == nullptr) {
        if (onArrived) onArrived();
        return;
    }
    // Two moves would both write the position, and the older one's arrival would run late.
    for (MovingAnimation* running : nozzle->GetComponents<MovingAnimation>()) Destroy(running);
    MoveBy(nozzle, curve, offset, std::move(onArrived));
}

// Stops the valve, cream sound and conveyor, then raises the nozzle; the flow continues in
// OnNozzleRaisedForFinish when it arrives.
void GameplayController::SwitchToFinishingAnimation() {
    State = GameplayState::PreFinishingAnimation;
    currentValveState = ValveState::Off;
    const std::vector<Shape*> shapes = LiveShapes(Conveyour.Get());
    // Remembered because the jar, the falling jam and the delivery box are later attached to this
    // shape. When it is null, they use the controller's transform instead.
    finishShape_ = shapes.empty() ? nullptr : shapes.back();
    Code::Valve* valve = Valve.Get();
    if (CreamCreator* cream = valve != nullptr ? valve->creamCreator.Get() : nullptr) cream->StopSound();
    if (SoundHelper* sound = Sound()) sound->PlaySound(AudioKeys::UI::Win, false);
    if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->Stop();
    const Engine::Ref<GameplayController> self(this);
    MoveNozzle(kNozzleRise, MoveOutGraph(), [self] {
        if (self) self->OnNozzleRaisedForFinish();
    });
}

// Without a jar there is nothing to press, so the flow skips the jar stage and goes straight to
// the delivery box.
void GameplayController::OnNozzleRaisedForFinish() {
    Engine::GameObject* jar = finalJar_.Get();
    if (jar == nullptr) {
        FinishAnimations();
        return;
    }
    State = GameplayState::FinishingAnimation;
    Shape* shape = finishShape_.Get();
    jar->transform()->SetParent(shape != nullptr ? shape->transform() : transform(), false);
    // The local pose is reset after parenting, which puts the jar exactly at the origin of its new
    // parent.
    jar->transform()->SetLocalPosition(Engine::Vector3::zero);
    jar->transform()->SetLocalRotation(Engine::Quaternion::identity);
    jar->transform()->SetLocalScale(Engine::Vector3::one);
    jar->SetActive(true);
    // Raised last, so listeners find the jar active and the state already at FinishingAnimation.
    OnReadyToFinalize.Raise();
}

// Made to be called repeatedly: each call turns the pivot and compares the touch with the one seen
// by the previous call. The first press starts the falling jam and the jam on the cream, the
// second adds the pieces and schedules the jar's exit and the box, and further presses only press
// the jar.
void GameplayController::MakeFinishingAnimation() {
    RotateFinishPivot(kFinishPivotDegreesPerSecond);
    Engine::GameObject* cream = FinishingCreamMesh();
    // Sampling is tried once, even if no mesh is found. Both jam stages use the same points.
    if (!creamMeshSampled_) {
        creamMeshSampled_ = true;
        const Engine::MeshFilter* filter = cream != nullptr ? cream->GetComponent<Engine::MeshFilter>() : nullptr;
        if (filter != nullptr && filter->sharedMesh())
            meshSurfacePoints = MeshSurfacePoints(*filter->sharedMesh());
        else
            Engine::Debug::LogWarning("GameplayController: no finishing cream mesh to sample; the jam has no surface");
    }
    // A touch held since before the jar stood in place is not a press.
    const bool newPress = !screenWasPressed && UserTouchGameplay;
    // Stored before the early return so that a release is recorded too. Touch states of down,
    // down, up, down after an untouched screen count as two presses.
    screenWasPressed = UserTouchGameplay;
    if (!newPress) return;
    Engine::GameObject* jar = finalJar_.Get();
    if (FinalJar* pressed = jar != nullptr ? jar->GetComponentInChildren<FinalJar>(true) : nullptr)
        pressed->Press(System::Action<>([] {}));
    ++jarSteps;
    // Presses after the second must not get past this point, or the delays and the box would be
    // scheduled again.
    if (jarSteps > 2) return;
    const std::shared_ptr<const FinishingFlowConfig> flow = FlowConfig();
    Shape* shape = finishShape_.Get();
    // New jam objects take the layer of the shape they belong to, or the controller's own without
    // a shape.
    const int layer = shape != nullptr ? shape->gameObject()->layer() : gameObject()->layer();
    Engine::Transform* creamTransform = cream != nullptr ? cream->transform() : transform();
    if (jarSteps == 1) {
        ConfitureFalling::Create(shape != nullptr ? shape->transform() : transform(), layer, flow.get());
        Confiture::Create(creamTransform, layer, flow.get(), meshSurfacePoints);
        return;
    }
    bool hasSmallPieces = false;
    ConfitureFallingPieces::Create(true, true, creamTransform, layer, flow.get(), cream, meshSurfacePoints,
                                   hasSmallPieces);
    // Small pieces add one second to both delays: the jar leaves at 2.0 instead of 1.0 and the box
    // comes at 2.7 instead of 1.7. The gap of 0.7 seconds between them stays the same.
    const float smallPieces = hasSmallPieces ? 1.0f : 0.0f;
    const Engine::Ref<GameplayController> self(this);
    StartFinishingDelay(kJarLeavesAfter + smallPieces, [self] {
        Engine::GameObject* leaving = self ? self->finalJar_.Get() : nullptr;
        if (FinalJar* out = leaving != nullptr ? leaving->GetComponentInChildren<FinalJar>(true) : nullptr) out->GetOut();
    });
    StartFinishingDelay(kBoxComesAfter + smallPieces, [self] {
        if (self) self->FinishAnimations();
    });
    // Raised on the second press itself, before either delay has run out.
    OnFinalized.Raise();
}

Engine::GameObject* GameplayController::FinishingCreamMesh() const {
    const Code::Valve* valve = Valve.Get();
    const CreamCreator* cream = valve != nullptr ? valve->creamCreator.Get() : nullptr;
    return cream != nullptr ? cream->CreamMeshObject.Get() : nullptr;
}

// The timer starts paused if gameplay is inactive, and is kept in the list so that
// HoldFinishingDelays can pause and resume it.
void GameplayController::StartFinishingDelay(float seconds, System::Action<> onFinish) {
    AutonomousTimer* timer = AutonomousTimer::Create(seconds, std::move(onFinish));
    timer->isStarted = IsGameplayActive();
    finishingDelays_.push_back(timer);
}

void GameplayController::HoldFinishingDelays() {
    if (finishingDelays_.empty()) return;
    const bool active = IsGameplayActive();
    // Timers that no longer exist are removed first, because the loop below uses each entry
    // without a check.
    std::erase_if(finishingDelays_, [](const Engine::Ref<AutonomousTimer>& timer) { return !timer; });
    for (const Engine::Ref<AutonomousTimer>& timer : finishingDelays_) timer->isStarted = active;
}

// Reached either from the delay after the second jar press or directly when there is no jar; the
// flag keeps a second box from being made. The context built here collects the delivered object's
// type and colours and travels on to OnLevelComplete.
void GameplayController::FinishAnimations() {
    if (finishAnimationsStarted_) return;
    finishAnimationsStarted_ = true;
    auto context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None, nullptr);
    const LevelAsset* level = CurrentLevelAsset();
    if (level != nullptr) context->TypeOfDeliveredObject = level->TypeOfDeliveredObject;

    FinalAnimatedBox* box = nullptr;
    if (level != nullptr && level->FinishAnimationObject) {
        Shape* shape = finishShape_.Get();
        if (Engine::GameObject* made = Engine::Object::Instantiate(*level->FinishAnimationObject,
                                                                   shape != nullptr ? shape->transform() : transform())) {
            // Set after parenting, so the box sits 0.3 above the shape's origin in the shape's own
            // space.
            made->transform()->SetLocalPosition(kBoxLocalPosition);
            made->transform()->SetLocalScale(Engine::Vector3::one);
            made->transform()->SetLocalRotation(Engine::Quaternion::identity);
            box = made->GetComponentInChildren<FinalAnimatedBox>(true);
        }
    }
    if (box == nullptr) Engine::Debug::LogWarning("GameplayController: the level has no delivery box");
    // The colours are optional; without them the context keeps its defaults.
    if (box != nullptr)
        if (std::optional<FinalAnimatedBox::BoxColor> colors = box->ApplyRandomColors()) {
            context->DeliveredObjectColor1 = colors->Box;
            context->DeliveredObjectColor2 = colors->Tape;
        }
    // A missing box counts as Unknown: no sound and a wait of 2.25 seconds, after which the level
    // completes as usual.
    const BoxFinish finish = BoxFinishOf(box != nullptr ? box->TypeOfBox : FinalAnimatedBox::BoxType::Unknown);
    if (finish.sound != nullptr)
        if (SoundHelper* sound = Sound()) sound->PlaySound(finish.sound, false);
    const Engine::Ref<GameplayController> self(this);
    // The lambda shares ownership of the context, which keeps it alive until the delay ends. Being
    // a finishing delay, it also stands still while gameplay is inactive.
    StartFinishingDelay(finish.wait, [self, context] {
        if (!self) return;
        if (SoundHelper* sound = Sound()) sound->FadeOutCurrentlyPlayingMusic(1.0f);
        self->OnLevelComplete(context);
    });
}

}  // namespace Code

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/gameplay/PerfectsController.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Code {

// The result picture on the gameplay screen: each graded result shows a random perfect or
// negative picture that scales in, holds and scales out on a tween sequence. A new type during
// the appear or hold first scales the shown one out; a result arriving while one scales out is
// dropped. While enabled it shows every result of the bound grader and a Negative for every cream
// loss the level controller reports through OnCreamLost. Main thread only.
class PerfectsView : public Engine::Component {
public:
    enum State { None = 0, Appearing = 1, Holding = 2, Disappearing = 3 };

    PerfectsView() = default;
    PerfectsView(const PerfectsView& other);

    // The level's grader; its results are shown while this view is enabled.
    void Bind(std::shared_ptr<PerfectsController> perfectsController);
    void ShowPerfect(PerfectsController::ChunkResultType type);
    // Handler of the level controller's OnCreamLost.
    void OnCreamLost();

    PerfectsController::ChunkResultType CurrentType() const { return currentType_; }
    State CurrentState() const { return currentState_; }

    // Editor values.
    Engine::Ref<Engine::Image> perfectImage;
    std::vector<std::shared_ptr<Engine::Sprite>> positivePerfects;
    std::vector<std::shared_ptr<Engine::Sprite>> negativePrefects;
    Engine::AnimationCurve appearCurve;
    Engine::AnimationCurve disappearCurve;
    float appearDuration = 0.3f;
    float disappearDuration = 0.3f;
    float disappearDelay = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChunkResult(PerfectsController::ChunkResultType type);

    std::shared_ptr<PerfectsController> perfectsController_;
    bool subscribed_ = false;
    PerfectsController::ChunkResultType currentType_ = PerfectsController::ChunkResultType::None;
    State currentState_ = None;
};

}  // namespace Code

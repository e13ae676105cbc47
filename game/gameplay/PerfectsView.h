#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/PerfectsController.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Code {

// The authored pictures, curves and durations of the result picture (kPath).
struct PerfectsViewSettings {
    static constexpr const char* kPath = "UI/Gameplay/PerfectsView";

    std::vector<Engine::AssetRef<Engine::Sprite>> positivePerfects;
    std::vector<Engine::AssetRef<Engine::Sprite>> negativePrefects;
    Engine::AnimationCurve appearCurve;
    Engine::AnimationCurve disappearCurve;
    float appearDuration = 0.3f;
    float disappearDuration = 0.3f;
    float disappearDelay = 1.0f;
};
CREAMLINE_SETTINGS_RECORD(PerfectsViewSettings, positivePerfects, negativePrefects, appearCurve, disappearCurve,
                          appearDuration, disappearDuration, disappearDelay)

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
    // Takes the authored values at `path`; false (logged, nothing changed) when it is missing.
    bool LoadSettings(const std::string& path = PerfectsViewSettings::kPath);
    // Handler of the level controller's OnCreamLost.
    void OnCreamLost();

    PerfectsController::ChunkResultType CurrentType() const { return currentType_; }
    State CurrentState() const { return currentState_; }

    // Editor values; the picture lists are the settings' pictures, loaded.
    Engine::Ref<Engine::Image> perfectImage;
    std::vector<std::shared_ptr<Engine::Sprite>> positivePerfects;
    std::vector<std::shared_ptr<Engine::Sprite>> negativePrefects;
    PerfectsViewSettings settings;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChunkResult(PerfectsController::ChunkResultType type);
    void Subscribe();
    void Unsubscribe();
    void Show(PerfectsController::ChunkResultType type);
    void KillTweens();

    std::shared_ptr<PerfectsController> perfectsController_;
    System::Action<PerfectsController::ChunkResultType> handler_;
    Engine::Tween::Sequence currentSequence_;
    // The lone scale-out before a new type shows.
    Engine::Tween::Tween disappearTween_;
    PerfectsController::ChunkResultType currentType_ = PerfectsController::ChunkResultType::None;
    State currentState_ = None;
};

}  // namespace Code

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "game/gameplay/ColorScheme.h"
#include "game/gameplay/MeshSurfacePoints.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "services/ads_analytics/CommonEvents.h"

namespace Engine {
class Camera;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Code {

class AutonomousTimer;
class CamShake;
class Conveyor;
class FeverModeHelper;
class GameplayComboBonus;
class GameplayRoomUI;
class PerfectsController;
class Score;
class SpeedFXController;
class LevelAsset;
class LevelsGraph;
class MetagameRoomContext;
class SceneVisual;
class Shape;
class ShapesChunk;
class Valve;
struct LevelSettings;
struct LevelsConfiguration;

// The backbone of one level, a component of the gameplay scene. The gameplay room hands it the
// level's template (CreateScene); the screen's first press starts it (StartGame). Every frame it
// steps the tape, tells the nozzle whether to emit, reads the tag under the nozzle with a ray on
// the layer "Gameplay" and moves the level phase (State, forward only) and the nozzle mode
// (currentValveState) on it, counts obstacle hits (one per contact; the hit past the allowed
// ones opens the fail box), and routes the conveyor's chunks, keys and coins and the fever zone.
//
// It owns the process-wide pause flag IsGameplayActive: false pauses the level's per-frame work.
// A write keeps the value it replaces as PreviousGameplayActiveValue; both, and the value saved
// while the application is in the background, live in one atomic word, so the flag may be
// written from any thread (the background notification arrives on the Java thread and touches
// only the flag). An ad's hide resumes only a level in play, never one waiting on the fail box
// or ended. Everything else is main thread only.
class GameplayController : public Engine::Component {
public:
    enum class GameplayState : std::int32_t {
        Process = 0,
        CameraFinishMoving = 1,
        WaitingForValve = 2,
        FinishingSupplying = 3,
        PreFinishingAnimation = 4,
        FinishingAnimation = 5,
    };
    enum class ValveState : std::int32_t { None = 0, FinishingTimelaps = 1, Off = 2, Manual = 3 };

    static constexpr const char* kRaycastLayer = "Gameplay";
    static constexpr float kPenaltySeconds = 2.0f;
    static constexpr float kShakeSeconds = 1.5f;

    GameplayController() = default;
    GameplayController(const GameplayController& other);

    static bool IsGameplayActive() noexcept;
    // Keeps the current value as the previous one, then stores `active`.
    static void SetIsGameplayActive(bool active) noexcept;
    // The value the last write replaced.
    static bool PreviousGameplayActiveValue() noexcept;
    // Sets the flag to its previous value as one step (the previous value becomes the one it
    // replaced), as SetIsGameplayActive(PreviousGameplayActiveValue()) would without a write in
    // between.
    static void RestorePreviousGameplayActive() noexcept;
    // Both false, nothing saved (tests, a fresh run).
    static void ResetGameplayActive() noexcept;
    // The background notification, on any thread. Entering saves the flag and clears it (a second
    // entering keeps the first save); returning restores the saved value, once.
    static void OnApplicationEnteredBackground(bool entered) noexcept;

    // The level's scene: the level template under spawnPoint, the tape, the nozzle, the colours;
    // the flag set. A missing template or one without a level is logged and the player goes back
    // to the metagame room.
    void CreateScene(std::shared_ptr<const Engine::Template> levelTemplate);
    // The first press: lays the whole level and starts stepping it.
    void StartGame();
    // 1 - distance to the tape's last shape / that distance at the start; 0 before the start.
    float GetLevelProgress() const;
    int CurrentLevelBucksReward() const;
    bool IsExtraLevel() const;
    // Stops the fever loop sound, if any.
    void StopSound();
    // Stars for the combo score by the thresholds of the level in play.
    int GetLevelStarsCount() const;
    float ProgressWithOffset() const;
    // The level's stars with its MinStarsCount floor, taken once (at the first call) and kept, so
    // the result box, the payout and both finish reports agree.
    int FinalStarsCount();

    // The level's end after the delivery box: the prize box when one is offered, then Complete.
    // Runs once a level; later calls do nothing.
    void OnLevelComplete(std::shared_ptr<MetagameRoomContext> mrContext);
    // The common end, once a level: raises CompleteLevel, reports the finish, advances the level
    // index and the day's count, saves the inventory, sends the attribution milestone.
    void Complete(std::shared_ptr<MetagameRoomContext> mrcontext);
    // The finish report (CommonEvents and the environment's level record), once a level.
    void TrackLevelFinish(Modules::Analytics::CommonEvents::LevelResult result, bool complete);
    bool IsLotteryAvailable() const;
    bool IsSingleChestAvailable() const;
    bool IsFreeSingleChestAvailable() const;
    bool IsFreeSingleChestReceived() const;

    bool IsStarted() const { return _isStarted; }
    LevelAsset* CurrentLevelAsset() const;
    // The fail box is up, or the level was left or completed: nothing but the box's answer may
    // resume it.
    bool IsLevelStopped() const { return levelStopped_; }
    float PenaltyTimer() const { return _penaltyTimer; }

    // Editor references.
    Engine::Ref<Code::Conveyor> Conveyour;
    Engine::Ref<Code::Valve> Valve;
    Engine::Ref<Code::SceneVisual> SceneVisual;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<CamShake> _camShake;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::GameObject> speedParticles;
    Engine::Ref<Engine::Transform> keyShineEffectRoot;
    Engine::Ref<Engine::Transform> coinShineEffectRoot;
    Engine::Ref<Engine::GameObject> transparentOutlinePlatform;
    Engine::Ref<Engine::Transform> keyConfettiRoot;
    Engine::Ref<Engine::ParticleSystem> keyConfettiEffect;
    Engine::Ref<SpeedFXController> speedFXController;
    float negativeEmojiCoolDown = 0.0f;

    // The judging of this level: time score, chunk grader, combo bonus, fever bookkeeping.
    std::shared_ptr<Code::Score> Score;
    std::shared_ptr<Code::PerfectsController> PerfectsController;
    std::shared_ptr<GameplayComboBonus> ComboBonus;
    std::shared_ptr<Code::FeverModeHelper> FeverModeHelper;

    // Run-time state other parts read or write.
    GameplayState State = GameplayState::Process;
    ValveState currentValveState = ValveState::Manual;
    float speedScale = 1.0f;
    bool UserTouchGameplay = false;
    bool IsTubeInFeverZone = false;
    bool levelProgressAvailable = false;
    bool comboBonusIncreaseAvailable = false;
    int obstaclesCollisionCounter = 0;
    float finishingTimer = 0.0f;
    Engine::Vector3 finishingCameraOffset = Engine::Vector3::zero;
    bool screenWasPressed = true;
    int jarSteps = 0;
    // The finishing cream's surface, sampled once when the jar stands in place.
    MeshSurfacePoints meshSurfacePoints;
    std::optional<System::Guid> feverModeSoundGuid;

    System::Event<> OnReadyToDecorate;
    System::Event<> OnReadyToFinalize;
    System::Event<> OnFinalized;
    System::Event<> OnCreamLost;
    System::Event<std::shared_ptr<MetagameRoomContext>> CompleteLevel;
    // For observers of the play: every graded chunk with its filling, and every tag that moved
    // the level (or counted an obstacle hit), as it happens.
    System::Event<float> OnChunkJudged;
    System::Event<std::string> OnTagReached;

    // The pieces of one frame, run by OnUpdate in this order; public so the order can be tested.
    void RaycastTheTape();
    // The cream's landing on a collider (handed to the valve).
    void CreamCollisionHandler(Engine::Collider* collider, int particle, Engine::Vector3 point);

    // The conveyor's callbacks.
    void Conveyour_OnChunkFinished(std::shared_ptr<ShapesChunk> chunk, float filling);
    void Conveyour_OnKeyTouched(Engine::GameObject* key);
    void Conveyour_OnCoinTouched(Engine::GameObject* coin);

protected:
    // Opens the level-failed box with the two answers (through the environment's message boxes).
    virtual void ShowFailBox(System::Action<> onContinue, System::Action<> onAbort);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static constexpr std::uint8_t kActive = 1;
    static constexpr std::uint8_t kPrevious = 2;
    static constexpr std::uint8_t kSaved = 4;
    static constexpr std::uint8_t kSavedValue = 8;
    static std::atomic<std::uint8_t> gameplayActive_;

    void OnAdShow(Modules::General::Abstraction::AdModule module,
                  Modules::General::Abstraction::AdActionResultType result);
    void OnAdHide(Modules::General::Abstraction::AdModule module,
                  Modules::General::Abstraction::AdActionResultType result);
    void Unsubscribe();
    void GoToMetagameFailed();

    void OnTag(const std::string& tag, Engine::Collider* collider);
    void OnObstacle();
    void NonFatalObstacle();
    void DecreaseComboAtObstacle();
    void FatalObstacle();
    void OnFailContinue();
    void OnFailAbort();
    void OnFeverModeActuallyStarted(Engine::Collider* collider);
    void OnPreFinish();
    void EaseCamera();
    void RotateFinishPivot(float degreesPerSecond);
    void CleanUpKey(Engine::Ref<Engine::GameObject> key);
    void PlayConfettiAt(const Engine::Vector3& position);

    // The finishing (its own file).
    void BreforeFinishPreparing();
    void SwitchToFinishingAnimation();
    void MakeFinishingAnimation();
    void FinishAnimations();
    void OnNozzleRaisedForFinish();
    // The emitter's cream mesh object (the finishing cream), or none.
    Engine::GameObject* FinishingCreamMesh() const;
    // Moves the nozzle's object by `offset` along `curve`, cancelling a move still running on it;
    // without a nozzle `onArrived` runs at once.
    void MoveNozzle(float offset, const Engine::AnimationCurve& curve, System::Action<> onArrived);
    // A delay of scaled time that counts only while the level is active.
    void StartFinishingDelay(float seconds, System::Action<> onFinish);
    // Holds or releases the finishing delays by the pause flag.
    void HoldFinishingDelays();
    // Pushes the prize overlay and, once it is reached, shows the box `show` opens; a box that
    // cannot be shown ends the level at once.
    void ShowPrizeBox(std::shared_ptr<MetagameRoomContext> context, System::Func<bool> show);

    std::shared_ptr<LevelsGraph> _levelsGraph;
    std::shared_ptr<const LevelsConfiguration> _levelsConfiguration;
    std::shared_ptr<const LevelSettings> _currentLevelSettings;
    Engine::Ref<LevelAsset> _currentLevel;
    // The inactive copy of the level's jar, or none.
    Engine::Ref<Engine::GameObject> finalJar_;
    // The conveyor's last shape when the finishing began: the jar and the box stand on it.
    Engine::Ref<Shape> finishShape_;
    std::vector<Engine::Ref<AutonomousTimer>> finishingDelays_;
    bool creamMeshSampled_ = false;
    bool finishAnimationsStarted_ = false;
    bool levelCompleteStarted_ = false;
    bool completed_ = false;
    bool finishReported_ = false;
    std::optional<int> finalStars_;
    int _obstaclesForFailed = 0;
    int _raycastMask = 0;
    bool _isStarted = false;
    bool _isResultCalculation = false;
    float _penaltyTimer = 0.0f;
    double _currentLevelStartTime = 0.0;
    float _maxLevelDistance = 0.0f;
    // The level's colour scheme, taken back after the fever zone.
    std::optional<ColorScheme> levelColorScheme_;
    std::optional<System::Guid> breakStickSoundGuid_;
    // The collider of the obstacle contact already counted; none once the ray leaves it.
    int obstacleContact_ = 0;
    bool levelStopped_ = false;
    bool sceneCreated_ = false;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> adsSubscribed_;
    bool backgroundSubscribed_ = false;
};

}  // namespace Code

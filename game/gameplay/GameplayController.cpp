/*
 * Runs one play of a level. CreateScene instantiates the level and wires generator, conveyor and
 * valve to callbacks here, StartGame sets the tape going, and OnUpdate drives it frame by frame. A
 * ray cast down at the nozzle reads collider tags, which trigger obstacles and fever and move
 * State from play through the camera move to decorating. The pause flag is a static atomic shared
 * with the ad and background hooks, while levelStopped_ marks a level halted by failure, which a
 * closing ad must not resume. Callbacks hold a Ref to the controller and test it, as they may run
 * after it is gone.
 */
#include "game/gameplay/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/locator/Services.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/gameplay/CamShake.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/FeverUIHelper.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/PerfectsController.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/SpeedFXController.h"
#include "game/gameplay/SceneVisual.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/ShapesChunk.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/Valve.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/AnimationBool.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "kits/haptics/HapticPatterns.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/CommonEvents.h"

namespace Code {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

namespace {

const Engine::Color kOverlayColor(0.1607f, 0.5921f, 0.9568f, 1.0f);
constexpr const char* kBaseShapesFolder = "Shapes/Base/";

int LevelIndexOf(const Env*) { return LevelIndexSource::CurrentLevelIndex(); }

// The stored Effects rule (on without an environment).
bool EffectsOn() {
    Env* env = Env::Instance();
    return env == nullptr || !env->Rules || env->Rules->Effects.Value();
}

// The haptics of this code go through here, so the player's vibration option is honoured in one
// place.
void Pulse(Kits::Haptics::HapticTypes type) {
    if (OptionsPanel::IsVibroEnabled()) Kits::Haptics::HapticPatterns::PlayPreset(type);
}

SoundHelper* Sound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

Inventory* PlayerInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

std::optional<System::Guid> PlaySound(const char* id, bool looping = false) {
    SoundHelper* sound = Sound();
    return sound != nullptr ? sound->PlaySound(id, looping) : std::nullopt;
}

// The id is cleared even when nothing is playing or there is no sound facade, so a stale playback
// is not stopped later.
void StopPlayback(std::optional<System::Guid>& playback) {
    SoundHelper* sound = Sound();
    if (sound != nullptr && playback && sound->IsPlaybackActive(*playback)) sound->StopSound(playback);
    playback.reset();
}

GameplayRoomUI* Screen() {
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    // The cast gives null when the room has no screen or one of another type, so callers test the
    // result.
    return room != nullptr ? dynamic_cast<GameplayRoomUI*>(room->UI.Get()) : nullptr;
}

const GameplayRoomConfig* CurrentRoomConfig() {
    Env* env = Env::Instance();
    if (env == nullptr || !env->Rooms) return nullptr;
    GameplayRoom* room = env->Rooms->GameplayRoom();
    return room != nullptr ? dynamic_cast<const GameplayRoomConfig*>(room->Config().get()) : nullptr;
}

}  // namespace

// Copies the scene references and tuning only. Run state, subscriptions and the helpers made in
// OnCreate start afresh, so a copy does not take over the original's level. A new member that
// copies should carry has to be added to this list.
GameplayController::GameplayController(const GameplayController& other)
    : Component(other),
      Conveyour(other.Conveyour),
      Valve(other.Valve),
      SceneVisual(other.SceneVisual),
      Camera(other.Camera),
      _camShake(other._camShake),
      spawnPoint(other.spawnPoint),
      speedParticles(other.speedParticles),
      keyShineEffectRoot(other.keyShineEffectRoot),
      coinShineEffectRoot(other.coinShineEffectRoot),
      transparentOutlinePlatform(other.transparentOutlinePlatform),
      keyConfettiRoot(other.keyConfettiRoot),
      keyConfettiEffect(other.keyConfettiEffect),
      speedFXController(other.speedFXController),
      negativeEmojiCoolDown(other.negativeEmojiCoolDown) {}

// ---- the pause flag ----

std::atomic<std::uint8_t> GameplayController::gameplayActive_{0};

bool GameplayController::IsGameplayActive() noexcept {
    return (gameplayActive_.load(std::memory_order_acquire) & kActive) != 0;
}

// Changes the active bit and moves its old value into the previous bit in one atomic step, leaving
// the background bits alone. From active, a call with false leaves active off and previous on; a
// second call with false clears previous as well.
void GameplayController::SetIsGameplayActive(bool active) noexcept {
    std::uint8_t old = gameplayActive_.load(std::memory_order_relaxed);
    std::uint8_t next = 0;
    // A failed exchange reloads old, so next has to be worked out again inside the loop; otherwise
    // a change made by another thread would be lost.
    do {
        next = static_cast<std::uint8_t>((old & (kSaved | kSavedValue)) | (active ? kActive : 0) |
                                         ((old & kActive) != 0 ? kPrevious : 0));
    } while (!gameplayActive_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

bool GameplayController::PreviousGameplayActiveValue() noexcept {
    return (gameplayActive_.load(std::memory_order_acquire) & kPrevious) != 0;
}

// Swaps the active and previous bits, so two calls in a row end where they began. With active off
// and previous on, the first call gives active on and previous off.
void GameplayController::RestorePreviousGameplayActive() noexcept {
    std::uint8_t old = gameplayActive_.load(std::memory_order_relaxed);
    std::uint8_t next = 0;
    do {
        next = static_cast<std::uint8_t>((old & (kSaved | kSavedValue)) | ((old & kPrevious) != 0 ? kActive : 0) |
                                         ((old & kActive) != 0 ? kPrevious : 0));
    } while (!gameplayActive_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

// Clears the saved background state too, so a return to the foreground after this finds nothing to
// restore.
void GameplayController::ResetGameplayActive() noexcept { gameplayActive_.store(0, std::memory_order_release); }

// Entering the background saves the active bit and pauses; coming back restores it. It needs no
// controller, as it works on the static flag alone.
void GameplayController::OnApplicationEnteredBackground(bool entered) noexcept {
    std::uint8_t old = gameplayActive_.load(std::memory_order_relaxed);
    std::uint8_t next = 0;
    do {
        const bool active = (old & kActive) != 0;
        if (entered) {
            // A second entry without a return keeps the value saved first. Starting active, two
            // entries in a row still save active; saving afresh would record the pause itself and
            // the game would stay paused on return.
            const std::uint8_t saved =
                (old & kSaved) != 0 ? static_cast<std::uint8_t>(old & kSavedValue) : (active ? kSavedValue : 0);
            next = static_cast<std::uint8_t>(kSaved | saved | (active ? kPrevious : 0));
        } else {
            // A return without an earlier entry changes nothing.
            if ((old & kSaved) == 0) return;
            const bool saved = (old & kSavedValue) != 0;
            // The saved value wins over one set while in the background, which survives only as
            // the previous value.
            next = static_cast<std::uint8_t>((saved ? kActive : 0) | (active ? kPrevious : 0));
        }
    } while (!gameplayActive_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

// ---- creation and subscriptions ----

void GameplayController::OnCreate() {
    Component::OnCreate();
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    // ComboBonus and PerfectsController are made further down, so the room cannot count on them
    // during this call.
    if (room != nullptr) room->OnGameplayLoaded(this);
    _levelsGraph = LevelsGraph::Instance();
    _levelsConfiguration = _levelsGraph->Configuration();
    _currentLevelSettings = _levelsGraph->GetCurrentLevelSettings();
    // Without a configuration the limit is 0, which makes the first counted obstacle fatal.
    _obstaclesForFailed = _levelsConfiguration ? _levelsConfiguration->obstaclesForFailed : 0;
    if (Engine::Transform* shine = keyShineEffectRoot.Get()) shine->gameObject()->SetActive(false);
    if (Engine::Transform* shine = coinShineEffectRoot.Get()) shine->gameObject()->SetActive(false);

    // The manager is kept, so Unsubscribe removes the handlers from the same object that received
    // them, even if the service has been replaced since.
    if ((adsSubscribed_ = Modules::General::Services::AdvertisingManager())) {
        adsSubscribed_->OnAdShow().Add(
            Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler::Bind<&GameplayController::OnAdShow>(
                Engine::Ref<GameplayController>(this)));
        adsSubscribed_->OnAdHide().Add(
            Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler::Bind<&GameplayController::OnAdHide>(
                Engine::Ref<GameplayController>(this)));
    }
    Modules::General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(
        System::Action<bool>(&GameplayController::OnApplicationEnteredBackground));
    backgroundSubscribed_ = true;

    // The screen was made first: its combo view and that view's tuning.
    GameplayRoomUI* screen = Screen();
    Engine::Ref<GameplayComboBonusView> view = screen != nullptr ? screen->comboBonusView : Engine::Ref<GameplayComboBonusView>();
    const Engine::Ref<GameplayController> self(this);
    // The combo bonus changes the tape speed only through this callback. The Ref turns a call
    // after the controller's end into a no-op.
    ComboBonus = std::make_shared<GameplayComboBonus>(
        [self](float scale) {
            if (GameplayController* controller = self.Get()) controller->speedScale = scale;
        },
        view, view ? view->comboBonusConfiguration : nullptr, speedFXController, transparentOutlinePlatform);
    const GameplayRoomConfig* config = CurrentRoomConfig();
    // Made after ComboBonus because it takes a share of it.
    PerfectsController = std::make_shared<Code::PerfectsController>(
        ComboBonus, negativeEmojiCoolDown,
        config != nullptr ? config->minFillingForGoodResult : Code::PerfectsController::kDefaultMinFillingForGoodResult);
}

void GameplayController::OnDestroy() {
    Unsubscribe();
    Component::OnDestroy();
}

// Each subscription is forgotten as it is removed, so a second call does nothing.
void GameplayController::Unsubscribe() {
    if (adsSubscribed_) {
        using Handler = Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler;
        adsSubscribed_->OnAdShow().Remove(Handler::Bind<&GameplayController::OnAdShow>(this));
        adsSubscribed_->OnAdHide().Remove(Handler::Bind<&GameplayController::OnAdHide>(this));
        adsSubscribed_.reset();
    }
    if (backgroundSubscribed_) {
        Modules::General::QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
            System::Action<bool>(&GameplayController::OnApplicationEnteredBackground));
        backgroundSubscribed_ = false;
    }
}

void GameplayController::OnStart() {
    Component::OnStart();
    // When the scene was created before this point, shapes may be generated ahead of play.
    // StartGame lowers the flag again.
    if (LevelAsset* level = _currentLevel.Get())
        if (ShapeGenerator* generator = level->Generator.Get()) generator->preStartGenerationAvailable = true;
}

void GameplayController::OnAdShow(AdModule, AdActionResultType) {}

void GameplayController::OnAdHide(AdModule module, AdActionResultType) {
    if (module != AdModule::RewardedVideo && module != AdModule::Interstitial) return;
    // An ad that closes before the scene exists, or while the level is stopped by a failure, must
    // not set the tape moving.
    if (!sceneCreated_ || levelStopped_) return;
    SetIsGameplayActive(true);
}

// ---- the scene ----

void GameplayController::CreateScene(std::shared_ptr<const Engine::Template> levelTemplate) {
    if (BillboardService* billboards = BillboardService::Instance()) billboards->OnGamePhaseChange(Camera.Get());
    GameplayLayers::Name();
    _raycastMask = Engine::LayerMask::GetMask({kRaycastLayer});
    Engine::GameObject* level =
        levelTemplate ? Engine::Object::Instantiate(*levelTemplate, spawnPoint ? spawnPoint.Get() : transform())
                      : nullptr;
    LevelAsset* asset = level != nullptr ? level->GetComponent<LevelAsset>() : nullptr;
    // A level without a generator cannot be played. Leaving here keeps sceneCreated_ from being
    // set by this call, and the half-made level is destroyed rather than left in the scene.
    if (asset == nullptr || !asset->Generator) {
        Engine::Debug::LogError(levelTemplate ? "GameplayController: the level template '" + levelTemplate->path() +
                                                    "' holds no level with a shape generator; back to the metagame"
                                              : "GameplayController: no level to play; back to the metagame");
        if (level != nullptr) Destroy(level);
        GoToMetagameFailed();
        return;
    }
    // Drops any offset stored in the template, so the level sits exactly on its parent, the spawn
    // point or else this object.
    level->transform()->SetLocalPosition(Engine::Vector3::zero);
    level->transform()->SetLocalRotation(Engine::Quaternion::identity);
    _currentLevel = asset;
    FeverModeHelper = std::make_shared<Code::FeverModeHelper>();
    ShapeGenerator* generator = asset->Generator.Get();
    // The generator and Conveyour_OnChunkFinished share one helper, so the fever chunks made and
    // the fever chunks judged meet in the same object.
    generator->feverModeHelper = FeverModeHelper;

    const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
    const float targetTime = balance != nullptr ? balance->GetTimeToFinish(asset) : 0.0f;
    speedScale = balance != nullptr ? balance->GameplaySpeed() : 1.5f;
    Env* env = Env::Instance();
    // The small margin keeps rounding in a speed of 1 from switching the particles on. The
    // fallback speed of 1.5 does show them, if effects are on.
    if (Engine::GameObject* particles = speedParticles.Get()) particles->SetActive(EffectsOn() && speedScale > 1.0001f);

    if (Inventory* inventory = PlayerInventory()) {
        // The list is rebuilt from the inventory; without clearing it, shapes already listed would
        // appear twice.
        generator->ownedShapePaths.clear();
        for (const std::string& name : inventory->AvailableShapes())
            generator->ownedShapePaths.push_back(std::string(kBaseShapesFolder) + name);
    }
    if (const GameplayRoomConfig* config = CurrentRoomConfig()) {
        generator->maxShapeLength = config->MaxShapeLengthOnLevel(LevelIndexOf(env));
        if (Code::Conveyor* conveyor = Conveyour.Get()) {
            conveyor->keyTemplate = config->ingameKeyTemplate.Get();
            conveyor->coinTemplate = config->ingameCoinTemplate.Get();
        }
    }
    Code::Valve* valve = Valve.Get();
    CreamCreator* cream = valve != nullptr ? valve->creamCreator.Get() : nullptr;
    const Engine::Ref<GameplayController> self(this);
    if (Code::Conveyor* conveyor = Conveyour.Get()) {
        conveyor->Init(
            generator, _currentLevelSettings, cream,
            [self](std::shared_ptr<ShapesChunk> chunk, float filling) {
                if (self) self->Conveyour_OnChunkFinished(std::move(chunk), filling);
            },
            [self](Engine::GameObject* key) {
                if (self) self->Conveyour_OnKeyTouched(key);
            },
            [self](Engine::GameObject* coin) {
                if (self) self->Conveyour_OnCoinTouched(coin);
            });
    } else {
        Engine::Debug::LogError("GameplayController: no conveyor in the gameplay scene; the tape stays empty");
    }
    // The finish variant the generator chose gives the level its box, jar and delivered type.
    if (const auto& finish = generator->CurrentFinishShapeSettings) {
        // Copied before the jar is instantiated below, which reads FinalJar from the asset.
        asset->FinishAnimationObject = finish->finishAnimationObject.Get();
        asset->FinalJar = finish->finishJar.Get();
        asset->TypeOfDeliveredObject = finish->typeOfDeliveredObject;
    }
    if (valve != nullptr) {
        valve->Init(Conveyour.Get(), asset->ValveAssetOverrideName,
                    [self](Engine::Collider* collider, int particle, Engine::Vector3 point) {
                        if (self) self->CreamCollisionHandler(collider, particle, point);
                    },
                    _currentLevelSettings);
    }
    SetIsGameplayActive(true);
    // From here on OnAdHide may resume play, so it is set only after conveyor and valve have been
    // wired.
    sceneCreated_ = true;
    levelStopped_ = false;

    if (Code::SceneVisual* visual = SceneVisual.Get()) {
        if (_currentLevelSettings && _currentLevelSettings->useSpecifiedBackground)
            visual->ApplyRandomColorScheme(_currentLevelSettings->specifiedSettings.colorSchemes);
        else
            visual->ApplyNextColorSchemeWithPeriod(3);
        // Remembered because fever replaces the scheme; the last fever chunk puts this one back.
        levelColorScheme_ = visual->CurrentScheme();
    }
    const bool fastGame = env != nullptr && env->Rules && env->Rules->FastGame.Value();
    const int perTick = env != nullptr && env->Rules ? (fastGame ? env->Rules->ScorePerTickFastGame.Value()
                                                                 : env->Rules->ScorePerTickNormalGame.Value())
                                                      : 1;
    // Gets the speed as it stands now; later changes by the combo bonus reach speedScale but not
    // this argument.
    Score = std::make_shared<Code::Score>(targetTime, static_cast<float>(perTick), speedScale);
    if (SupplyAnimation* press = GetComponentInChildren<SupplyAnimation>(true)) press->StopFailAnimation();
    State = GameplayState::Process;
    currentValveState = ValveState::Manual;

    // The understudy nozzle: any receivable valve but the current one and the two kept for
    // rewards; with none left the current one stays.
    if (env != nullptr && env->Content && valve != nullptr) {
        std::vector<std::string> exclude = {"pony", "cat"};
        if (Inventory* inventory = PlayerInventory()) exclude.push_back(inventory->ValveName());
        std::shared_ptr<ContentItem> item =
            env->Content->LoadRandomContentItem(ContentAsset::AssetType::Valve, true, exclude);
        std::shared_ptr<ValveAsset> understudy = item ? std::dynamic_pointer_cast<ValveAsset>(item->Asset.Get()) : nullptr;
        if (understudy) valve->SetUnderstudySkin(std::move(understudy));
    }
    if (asset->FinalJar) {
        if (Engine::GameObject* jar = Engine::Object::Instantiate(*asset->FinalJar, transform())) {
            jar->SetActive(false);
            finalJar_ = jar;
        }
    }
    if (SoundHelper* sound = Sound()) sound->PlayMusic(AudioKeys::Music::MusicGameplay);
}

void GameplayController::StartGame() {
    // A second call is ignored, so the start event is sent and the distance measured once. Without
    // a level there is nothing to start.
    if (_isStarted || !_currentLevel) return;
    _isStarted = true;
    ShapeGenerator* generator = _currentLevel->Generator.Get();
    // Ends the phase in which OnUpdate moves the shapes made before the start.
    if (generator != nullptr) generator->preStartGenerationAvailable = false;
    Env* env = Env::Instance();
    const int levelIndex = LevelIndexOf(env);
    // The index is stored from 0, while analytics below counts levels from 1: index 0 is reported
    // as level 1.
    if (env != nullptr) env->PassLevel.lastLevelIndex = levelIndex;
    _currentLevelStartTime = Engine::Time::realtimeSinceStartup();
    Modules::Analytics::CommonEvents::SendLevelStart(levelIndex + 1, "");
    if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->Go();
    levelProgressAvailable = true;
    comboBonusIncreaseAvailable = true;
    // Reset first, so an empty tape leaves it at 0, which GetLevelProgress reads as no progress
    // instead of dividing by it.
    _maxLevelDistance = 0.0f;
    if (generator != nullptr && !generator->_tapeShapesList.empty() && generator->_tapeShapesList.back())
        _maxLevelDistance = Engine::Vector3::Distance(transform()->position(),
                                                      generator->_tapeShapesList.back()->transform()->position());
}

// Progress is the share of the starting distance to the last tape shape already covered: with 40
// at the start and 10 left, 1 - 10 / 40 = 0.75. Once the last shape is gone the result is 1. The
// value is not clamped, so a shape farther away than at the start gives a negative number.
float GameplayController::GetLevelProgress() const {
    if (!_currentLevel || _maxLevelDistance <= 0.0f) return 0.0f;
    const ShapeGenerator* generator = _currentLevel->Generator.Get();
    if (generator == nullptr || generator->_tapeShapesList.empty() || !generator->_tapeShapesList.back()) return 1.0f;
    const float distance =
        Engine::Vector3::Distance(transform()->position(), generator->_tapeShapesList.back()->transform()->position());
    return 1.0f - distance / _maxLevelDistance;
}

// A level's own reward wins from 0 upwards, so 0 really means no coins; a negative value means no
// override. Without a room configuration, the value of a default-made one is used.
int GameplayController::CurrentLevelBucksReward() const {
    if (const LevelAsset* level = _currentLevel.Get())
        if (level->OverrideCoinsReward >= 0) return level->OverrideCoinsReward;
    const GameplayRoomConfig* config = CurrentRoomConfig();
    return config != nullptr ? config->baseLevelCoinsReward : GameplayRoomConfig().baseLevelCoinsReward;
}

bool GameplayController::IsExtraLevel() const {
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    return room != nullptr && room->Context && room->Context->IsExtraLevel;
}

void GameplayController::StopSound() { StopPlayback(feverModeSoundGuid); }

// Without a combo bonus the score counts as 0, and without level settings there are no stars at
// all.
int GameplayController::GetLevelStarsCount() const {
    const int score = ComboBonus ? ComboBonus->ScoreValue() : 0;
    return _currentLevelSettings ? LevelsGraph::StarsForScore(_currentLevelSettings->starsSettings, score) : 0;
}

float GameplayController::ProgressWithOffset() const { return Score ? Score->ProgressWithOffset() : 0.0f; }

LevelAsset* GameplayController::CurrentLevelAsset() const { return _currentLevel.Get(); }

void GameplayController::GoToMetagameFailed() {
    // Raised together with the pause, so an ad closing during the switch cannot restart the level.
    levelStopped_ = true;
    SetIsGameplayActive(false);
    Env* env = Env::Instance();
    // Without rooms or an overlay the level just stays stopped.
    if (env == nullptr || !env->Rooms || !env->UI || !env->UI->Overlay) return;
    auto context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Failed, nullptr);
    // The room switch is asked for in the overlay's callback, and the overlay is closed when the
    // switch reports back. The context is captured by value, so it lives until then.
    env->UI->Overlay->Set(this, kOverlayColor, false, [context](std::shared_ptr<OverlayInstance> overlay) {
        // Looked up again because the environment may have changed by the time the callback runs.
        Env* reached = Env::Instance();
        const bool asked = reached != nullptr && reached->Rooms &&
                           reached->Rooms->SwitchToRoom<MetagameRoom>(true, context, [overlay] {
                               if (overlay) overlay->Close();
                           });
        // A refused switch leaves no one to close the request.
        if (!asked && overlay) overlay->Close();
    });
}

// ---- every frame ----

void GameplayController::OnUpdate() {
    Component::OnUpdate();
    HoldFinishingDelays();
    Code::Conveyor* conveyor = Conveyour.Get();
    ShapeGenerator* generator = _currentLevel ? _currentLevel->Generator.Get() : nullptr;
    // These shapes move only until StartGame lowers the flag.
    if (conveyor != nullptr && generator != nullptr && generator->preStartGenerationAvailable)
        conveyor->MovePreStartShapes(speedScale);
    // Before the start the tape runs whatever the pause flag says, but without ray, score or
    // cream, so no tag can be reached yet.
    if (!_isStarted) {
        if (conveyor != nullptr) conveyor->UpdateSelf(speedScale);
        return;
    }
    // A pause freezes everything below, including the penalty, the camera move and the combo
    // timers.
    if (!IsGameplayActive()) return;
    // This only lowers the flag, once neither mouse button nor touch is held.
    if (!Engine::Input::GetMouseButton(0) && Engine::Input::touchCount() == 0) UserTouchGameplay = false;

    bool run = false;
    bool on = false;
    bool impressive = true;
    // Here run moves the tape and on lets cream flow. Manual moves the tape constantly and pours
    // while touched; FinishingTimelaps pours but moves only while touched; Off moves without
    // cream; None does neither.
    switch (currentValveState) {
    case ValveState::FinishingTimelaps:
        run = UserTouchGameplay;
        on = true;
        impressive = false;
        // A penalty left over from play must not hold back the cream while decorating.
        _penaltyTimer = 0.0f;
        break;
    case ValveState::Off:
        run = true;
        break;
    case ValveState::Manual:
        run = true;
        on = UserTouchGameplay;
        break;
    case ValveState::None:
        break;
    }
    Code::Valve* valve = Valve.Get();
    // State overrides the valve state: while the camera moves or the nozzle is awaited, the tape
    // runs on without cream so that the finish tag can come under the ray.
    if (State == GameplayState::CameraFinishMoving) {
        if (valve != nullptr) valve->Supply(false, false);
        on = false;
        run = true;
    } else if (State == GameplayState::WaitingForValve) {
        on = false;
        run = true;
    }
    // The penalty blocks cream but not the tape. The frame in which it runs out is still blocked:
    // with 0.01 left and a frame of 0.02, cream returns on the next frame.
    if (_penaltyTimer > 0.0f) {
        _penaltyTimer -= Engine::Time::deltaTime();
        on = false;
    }
    if (run) {
        if (conveyor != nullptr) conveyor->UpdateSelf(speedScale);
        // The score's clock stands still during fever.
        if (!IsTubeInFeverZone && Score) Score->Update(Engine::Time::deltaTime());
        RaycastTheTape();
        if (valve != nullptr) valve->Supply(on, impressive);
    } else {
        // The ray is cast even while the tape rests, so the tag under the nozzle keeps being read
        // with the finger up.
        RaycastTheTape();
    }
    if (valve != nullptr) valve->TurnParticles(on && run);
    // The ray above may just have changed State, so a camera move triggered by the prefinish tag
    // begins in the same frame.
    if (State == GameplayState::CameraFinishMoving) EaseCamera();
    if (State == GameplayState::FinishingSupplying || State == GameplayState::PreFinishingAnimation)
        RotateFinishPivot(30.0f);
    if (State == GameplayState::FinishingAnimation) MakeFinishingAnimation();
    if (comboBonusIncreaseAvailable && ComboBonus) ComboBonus->Update(UserTouchGameplay, Engine::Time::deltaTime());
    if (PerfectsController) PerfectsController->Update(Engine::Time::deltaTime());
}

void GameplayController::EaseCamera() {
    finishingTimer += Engine::Time::deltaTime();
    // A half cosine gives a soft start and stop. The factor 1.1 ends the move after about 0.91
    // seconds: at 0 the value is 0, at about 0.45 it is 0.5, and at the end it is 1.
    const float a = (1.0f - std::cos(Engine::Mathf::PI * Engine::Mathf::Clamp01(1.1f * finishingTimer))) / 2.0f;
    const float c = Engine::Mathf::Clamp01(a);
    if (Engine::Transform* rig = SceneVisual ? SceneVisual->transform() : nullptr) {
        // Blends from the offset stored in OnPreFinish, not from the current position, so the path
        // does not depend on the frame rate. From x = 1.72, the halfway point is 1.72 + 0.5 * (-2)
        // = 0.72.
        const Engine::Vector3 o = finishingCameraOffset;
        // The rig keeps the height it had under the pivot.
        rig->SetLocalPosition(Engine::Vector3(o.x + c * (-0.28f - o.x), o.y, o.z + c * (0.0f - o.z)));
    }
    // The limit lies just under 1 because rounding may keep the cosine from reaching its end value
    // exactly.
    if (a >= 0.9999999f) State = GameplayState::WaitingForValve;
}

// Turns the rig's parent, which since OnPreFinish is the pivot on the last shape, so the camera
// circles it. At 30 degrees per second, a frame of 0.02 seconds turns it by 0.6 degrees.
void GameplayController::RotateFinishPivot(float degreesPerSecond) {
    Engine::Transform* rig = SceneVisual ? SceneVisual->transform() : nullptr;
    Engine::Transform* pivot = rig != nullptr ? rig->parent() : nullptr;
    if (pivot != nullptr) pivot->Rotate(Engine::Vector3::up, degreesPerSecond * Engine::Time::deltaTime(), Engine::Space::World);
}

void GameplayController::RaycastTheTape() {
    Code::Valve* valve = Valve.Get();
    if (valve == nullptr) return;
    Engine::RaycastHit hit;
    // Starting one unit above the spawn point lets the ray meet a surface level with the nozzle.
    // With a length of 5 it reaches 4 units below that point.
    const Engine::Vector3 origin = valve->SpawnPos() + Engine::Vector3::up;
    if (!Engine::Physics::Raycast(origin, Engine::Vector3::down, hit, 5.0f, _raycastMask) || !hit.collider) {
        obstacleContact_ = 0;
        return;
    }
    Engine::Collider* collider = hit.collider.Get();
    // Leaving an obstacle for another collider ends the contact, so touching it again later may
    // count as a new hit. Zero stands for no contact.
    if (collider->GetInstanceID() != obstacleContact_) obstacleContact_ = 0;
    const std::string& tag = collider->gameObject()->tag();
    if (tag.empty() || tag == "Untagged") return;
    OnTag(tag, collider);
}

// The ray can report the same collider on many frames, so the branches check state before acting.
// Listeners of OnTagReached are told before the reaction runs and so still see the state from
// before it.
void GameplayController::OnTag(const std::string& tag, Engine::Collider* collider) {
    if (tag == "feverStarter") {
        OnFeverModeActuallyStarted(collider);
    } else if (tag == "obstacle") {
        // One contact is one hit; the penalty after a hit counts none.
        Code::Valve* valve = Valve.Get();
        // An obstacle counts only while the nozzle is supplying; passing over it with the cream
        // off costs nothing.
        if (valve == nullptr || !valve->IsSupplyingInProcess()) return;
        if (obstacleContact_ == collider->GetInstanceID() || _penaltyTimer > 0.0f) return;
        obstacleContact_ = collider->GetInstanceID();
        ++obstaclesCollisionCounter;
        OnTagReached.Raise(tag);
        OnObstacle();
    } else if (tag == "prefinish") {
        // OnPreFinish leaves Process, so the same tag on the following frames is ignored.
        if (State != GameplayState::Process) return;
        OnTagReached.Raise(tag);
        OnPreFinish();
    } else if (tag == "finish") {
        // Forward only: from the camera's move or the wait for the nozzle.
        if (State != GameplayState::CameraFinishMoving && State != GameplayState::WaitingForValve) return;
        // From here the tape advances only while the player touches, and cream flows without
        // regard to the touch.
        currentValveState = ValveState::FinishingTimelaps;
        State = GameplayState::FinishingSupplying;
        if (Code::Valve* valve = Valve.Get())
            if (CreamCreator* cream = valve->creamCreator.Get()) cream->gameObject()->SetActive(true);
        OnTagReached.Raise(tag);
        OnReadyToDecorate.Raise();
    } else if (tag == "complete") {
        // OnPreFinish turns the valve off and the finish tag turns it on again; a complete tag met
        // in between is ignored.
        if (currentValveState == ValveState::Off) return;
        OnTagReached.Raise(tag);
        SwitchToFinishingAnimation();
    }
}

void GameplayController::OnPreFinish() {
    currentValveState = ValveState::Off;
    State = GameplayState::CameraFinishMoving;
    speedScale = 1.0f;
    if (Engine::GameObject* particles = speedParticles.Get()) particles->SetActive(false);
    Code::Conveyor* conveyor = Conveyour.Get();
    // Searches from the back for the last shape that still exists, skipping empty references. With
    // none left, the pivot hangs on this object.
    Engine::Transform* last = nullptr;
    if (conveyor != nullptr)
        for (auto it = conveyor->Shapes.rbegin(); it != conveyor->Shapes.rend() && last == nullptr; ++it)
            if (*it) last = (*it)->transform();
    // As a child of the last shape the pivot travels with it, and the camera rig hung below
    // follows. The local pose is reset so that it sits exactly at the shape's origin.
    Engine::GameObject* pivot = Engine::GameObject::Create("RTF", last != nullptr ? last : transform());
    pivot->transform()->SetLocalPosition(Engine::Vector3::zero);
    pivot->transform()->SetLocalRotation(Engine::Quaternion::identity);
    pivot->transform()->SetLocalScale(Engine::Vector3::one);
    if (Engine::Transform* rig = SceneVisual ? SceneVisual->transform() : nullptr) {
        // The world pose is kept, so the view does not jump when the parent changes. The local
        // position is read afterwards because only then is it relative to the pivot, where
        // EaseCamera starts.
        rig->SetParent(pivot->transform(), true);
        finishingCameraOffset = rig->localPosition();
    }
    finishingTimer = 0.0f;
    BreforeFinishPreparing();
}

// ---- obstacles ----

void GameplayController::OnObstacle() {
    // The limit is the number of hits survived: with 2, hits one and two are not fatal and the
    // third is. OnFailContinue leaves the counter as it is.
    if (obstaclesCollisionCounter > _obstaclesForFailed)
        FatalObstacle();
    else
        NonFatalObstacle();
}

void GameplayController::NonFatalObstacle() {
    if (Score) Score->ResetCombos();
    // While this runs, OnUpdate withholds cream and OnTag counts no further obstacle.
    _penaltyTimer = kPenaltySeconds;
    if (Code::Valve* valve = Valve.Get()) valve->Supply(false, false);
    if (SpeedFXController* speed = speedFXController.Get()) speed->TryToDecrease();
    DecreaseComboAtObstacle();
    Engine::Transform* valveParent = Valve ? Valve->transform()->parent() : nullptr;
    // The animator is sought below the valve's parent, so it may sit beside the valve. Without
    // one, shake and haptic pulse come at once; with one, they wait a second after the trigger.
    Engine::Animator* animator =
        valveParent != nullptr ? valveParent->GetComponentInChildren<Engine::Animator>() : nullptr;
    if (animator == nullptr) {
        if (CamShake* shake = _camShake.Get()) shake->Play(kShakeSeconds);
        Pulse(Kits::Haptics::HapticTypes::Failure);
        return;
    }
    PlaySound(AudioKeys::Gameplay::Block);
    // Freezes the supply animation during the block; the timer below sets it back to 1.
    if (Code::Valve* valve = Valve.Get()) valve->SetSupplyAnimationTimeScale(0.0f);
    animator->SetTrigger("Go");
    const Engine::Ref<GameplayController> self(this);
    AutonomousTimer::Create(1.0f, [self] {
        GameplayController* controller = self.Get();
        // A fail box opened since keeps the level still.
        if (controller == nullptr || controller->levelStopped_) return;
        if (CamShake* shake = controller->_camShake.Get()) shake->Play(kShakeSeconds);
        if (Code::Valve* valve = controller->Valve.Get()) valve->SetSupplyAnimationTimeScale(1.0f);
        Pulse(Kits::Haptics::HapticTypes::Failure);
    });
}

void GameplayController::DecreaseComboAtObstacle() {
    if (ComboBonus && ComboBonus->Configuration())
        ComboBonus->DecreaseMultiplierProgress(ComboBonus->Configuration()->decreaseAtObstacles);
}

void GameplayController::FatalObstacle() {
    // Raised first, because the timer of an earlier non-fatal hit and a closing ad both look at it
    // before they resume anything.
    levelStopped_ = true;
    if (SpeedFXController* speed = speedFXController.Get()) speed->TryToDecrease();
    if (SoundHelper* sound = Sound()) sound->StopMusic();
    if (SupplyAnimation* press = GetComponentInChildren<SupplyAnimation>(true)) press->PlayFailAnimation();
    if (CamShake* shake = _camShake.Get()) shake->Play(kShakeSeconds);
    SetIsGameplayActive(false);
    if (Code::Valve* valve = Valve.Get()) {
        valve->Supply(false, false);
        valve->SetSupplyAnimationTimeScale(0.0f);
    }
    // The id is kept so that either answer to the fail box can stop the sound.
    breakStickSoundGuid_ = PlaySound(AudioKeys::Gameplay::BreakStick);
    const Engine::Ref<GameplayController> self(this);
    ShowFailBox(
        [self] {
            if (self) self->OnFailContinue();
        },
        [self] {
            if (self) self->OnFailAbort();
        });
}

void GameplayController::ShowFailBox(System::Action<> onContinue, System::Action<> onAbort) {
    Env* env = Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Messages) {
        Engine::Debug::LogError("GameplayController: no message boxes for the fail box; the level ends failed");
        // With no box to answer, the level is ended at once; otherwise it would stay stopped with
        // no way on.
        onAbort();
        return;
    }
    env->UI->Messages->ShowLevelFail(0, 0, std::move(onContinue), std::move(onAbort));
}

void GameplayController::OnFailContinue() {
    // Ignores an answer that comes when the level is no longer stopped, such as a second one.
    if (!levelStopped_) return;
    StopPlayback(breakStickSoundGuid_);
    if (SupplyAnimation* press = GetComponentInChildren<SupplyAnimation>(true)) press->StopFailAnimation();
    if (SoundHelper* sound = Sound()) sound->PlayMusic(AudioKeys::Music::MusicGameplay);
    levelStopped_ = false;
    // The player continues on top of the obstacle just hit, and the penalty set here keeps it from
    // counting again. Where an animator is found, its timer also undoes the animation freeze left
    // by FatalObstacle.
    NonFatalObstacle();
    SetIsGameplayActive(true);
}

void GameplayController::OnFailAbort() {
    // Once a finish has been reported, no failure is sent on top of it and the room is not left a
    // second time.
    if (finishReported_) return;
    TrackLevelFinish(Modules::Analytics::CommonEvents::LevelResult::Fail, false);
    StopPlayback(breakStickSoundGuid_);
    if (SupplyAnimation* press = GetComponentInChildren<SupplyAnimation>(true)) press->StopFailAnimation();
    GoToMetagameFailed();
}

// ---- fever, chunks, keys, coins, cream ----

void GameplayController::OnFeverModeActuallyStarted(Engine::Collider* collider) {
    // The starter stays under the ray for several frames; the flag lets only the first of them
    // start fever. It stays up until the last fever chunk is judged.
    if (IsTubeInFeverZone) return;
    IsTubeInFeverZone = true;
    OnTagReached.Raise("feverStarter");
    if (RibbonController* ribbon = collider->GetComponentInParent<RibbonController>()) ribbon->StartRibbonAnimation();
    if (SpeedFXController* speed = speedFXController.Get()) {
        speed->SetMax();
        speed->SetFeverColor();
    }
    if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->SetFeverColor();
    if (Code::SceneVisual* visual = SceneVisual.Get()) visual->ApplyColorScheme(visual->FeverModeScheme());
    if (GameplayRoomUI* screen = Screen())
        if (FeverUIHelper* fever = screen->feverUI.Get()) fever->PlayStart();
    // The sound loops, so its id is needed for StopSound to end it.
    feverModeSoundGuid = PlaySound(AudioKeys::Gameplay::FeverMode_intrigue, true);
}

void GameplayController::Conveyour_OnChunkFinished(std::shared_ptr<ShapesChunk> chunk, float filling) {
    if (!_isStarted || !chunk) return;
    // The first chunk to finish after the start only arms the judging and is not scored; results
    // count from the second one on.
    if (!_isResultCalculation) {
        _isResultCalculation = true;
        return;
    }
    OnChunkJudged.Raise(filling);
    // Without a PerfectsController a chunk counts as not positive, which lowers the speed effect
    // outside fever.
    const bool positive = PerfectsController && PerfectsController->AddResult(filling, true);
    SpeedFXController* speed = speedFXController.Get();
    if (!IsTubeInFeverZone && speed != nullptr) {
        if (positive)
            speed->TryToIncrease();
        else
            speed->TryToDecrease();
    }
    // Comes before the last-chunk check so that the last chunk's filling is included when Finish
    // works out the prize.
    if (chunk->IsFeverChunk && FeverModeHelper) {
        std::string caption;
        FeverModeHelper->OnChunkFinished(chunk.get(), filling, caption);
    }
    if (chunk->IsFeverChunk && chunk->isLastFeverChunk) {
        // Lowered only after the speed check above, so the last fever chunk itself does not change
        // the speed effect that fever had set to its maximum.
        IsTubeInFeverZone = false;
        if (speed != nullptr) speed->SetNormalColor();
        if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->SetNormalColor();
        if (Code::SceneVisual* visual = SceneVisual.Get())
            if (levelColorScheme_) visual->ApplyColorScheme(*levelColorScheme_);
        int prize = 0;
        bool perfect = false;
        if (FeverModeHelper) FeverModeHelper->Finish(prize, perfect);
        if (Inventory* inventory = PlayerInventory()) {
            inventory->SetCurrentLevelFeverCompletions(inventory->CurrentLevelFeverCompletions() + 1);
            // The box receives twice the prize that the screen is given: a prize of 5 adds 10.
            inventory->IncreaseBucksBoxValue(2 * prize, nullptr, nullptr);
        }
        if (GameplayRoomUI* screen = Screen()) screen->OnFeverModeFinished(prize, perfect);
        StopSound();
        if (prize > 0) PlaySound(AudioKeys::Gameplay::FeverMode_off);
    }
}

void GameplayController::Conveyour_OnKeyTouched(Engine::GameObject* key) {
    if (key == nullptr) return;
    Pulse(Kits::Haptics::HapticTypes::MediumImpact);
    Inventory* inventory = PlayerInventory();
    if (inventory != nullptr) inventory->SetCurrentLevelPickedUpKeys(inventory->CurrentLevelPickedUpKeys() + 1);
    PlayConfettiAt(key->transform()->position());
    // Takes the key off the tape while keeping its place in the world, so it no longer moves with
    // the tape on its way to the counter.
    key->transform()->SetParent(transform(), true);
    const Engine::Ref<Engine::GameObject> held(key);
    const Engine::Ref<GameplayController> self(this);
    // The controller owns the clean-up: once, whoever calls it and however often.
    System::Action<> cleanUp([self, held] {
        if (GameplayController* controller = self.Get()) controller->CleanUpKey(held);
    });
    // The inventory gets the clean-up to call; without an inventory it runs at once, or the key
    // would stay in the scene.
    if (inventory != nullptr)
        inventory->AddKeys(1, key->transform(), cleanUp);
    else
        cleanUp();
}

void GameplayController::PlayConfettiAt(const Engine::Vector3& position) {
    // The sound plays even when effects are switched off; only the particles depend on that rule.
    PlaySound(AudioKeys::UI::ConfettiDrop);
    if (!EffectsOn()) return;
    if (Engine::Transform* confetti = keyConfettiRoot.Get()) confetti->SetPosition(position);
    if (Engine::ParticleSystem* particles = keyConfettiEffect.Get()) {
        // Removes particles left from an earlier pickup, so each burst starts from nothing.
        particles->Clear();
        particles->Play();
    }
}

void GameplayController::CleanUpKey(Engine::Ref<Engine::GameObject> key) {
    // The shine goes back under this object before the key is destroyed, because a child would be
    // destroyed with it. On a repeated call the key's reference is empty and only the shine is
    // reset.
    if (Engine::Transform* shine = keyShineEffectRoot.Get()) {
        shine->gameObject()->SetActive(false);
        shine->SetParent(transform(), false);
        shine->SetLocalPosition(Engine::Vector3::zero);
    }
    if (Engine::GameObject* object = key.Get()) Destroy(object);
}

void GameplayController::Conveyour_OnCoinTouched(Engine::GameObject* coin) {
    if (coin == nullptr) return;
    Pulse(Kits::Haptics::HapticTypes::MediumImpact);
    Inventory* inventory = PlayerInventory();
    if (inventory != nullptr) inventory->SetCurrentLevelPickedUpCoins(inventory->CurrentLevelPickedUpCoins() + 1);
    // The position is read before the coin is given up to Destroy below.
    PlayConfettiAt(coin->transform()->position());
    Destroy(coin);
    const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
    if (inventory != nullptr && balance != nullptr)
        inventory->IncreaseBucksBoxValue(balance->CoinsBoxExchange(), nullptr, nullptr);
}

void GameplayController::CreamCollisionHandler(Engine::Collider* collider, int, Engine::Vector3 point) {
    if (collider == nullptr) return;
    // Cream on the tape near the nozzle is lost cream.
    if (collider->gameObject()->CompareTag("tape") && collider->transform()->position().x > -2.0f) {
        if (Score) Score->ResetCombos();
        // The loss is announced up to multiplier 4, and also without a combo bonus; at 5 or more
        // it is not raised, though the penalties below still apply.
        if (!ComboBonus || ComboBonus->MultiplierValue() <= 4) OnCreamLost.Raise();
        if (PerfectsController) PerfectsController->AddResult(0.0f, false);
        if (!IsTubeInFeverZone)
            if (SpeedFXController* speed = speedFXController.Get()) speed->TryToDecrease();
        if (ComboBonus) ComboBonus->DecreaseMultiplierProgressAtMissing();
    }
    // The collider may belong to a child of the shape, so the parents are searched. Cream on plain
    // tape finds no shape and ends here.
    Shape* shape = collider->GetComponentInParent<Shape>();
    if (shape == nullptr) return;
    if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->OnShapeCollidedByCream(shape, point);
    // StartGame raises the flag, so cream that lands earlier does not build up the combo. Each
    // reported hit on a shape raises both multiplier progress and score.
    if (comboBonusIncreaseAvailable && ComboBonus) {
        ComboBonus->IncreaseComboMultiplier();
        ComboBonus->IncreaseComboScore();
    }
}

}  // namespace Code

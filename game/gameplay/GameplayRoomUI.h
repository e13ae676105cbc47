#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/contracts/IAdvertisingManager.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class BillboardService;
class CoinsBoxProgressController;
class CustomButton;
class FeverUIHelper;
class GameplayComboBonusView;
class GameplayController;
class MetagameRoomContext;
class OptionsPanel;
class ProgressBarController;
class Score;

// The screen over the level. When its object is created it registers as the gameplay room's UI,
// before the controller, which takes the combo view and the fever view from it. When it starts it
// hides the piggy bar when the balance disables it, follows the controller's hint events and its
// completion, shows the level's label and progress bar, shows "hold to play", binds the press
// area, follows banner clicks and the background, and sends the level's start report. Its
// full-screen press area drives the nozzle: the first press while the hold-to-play hint shows
// starts the level (state Process), every press sets the controller's touch and every release
// clears it; during the finishing the decorate hint comes back after a release plus _holdToDelay.
// The options button and a banner click pause the level and open the options panel; the quit
// button reports "leave" and hands Failed to the metagame room. At the completion it opens the
// result-fail box for 0 stars (the level's floor applied), else the complete box, each leading
// to the metagame room. Quit and each result box's close act once; clicks after the level has
// ended do nothing. Overlay and box callbacks hold the screen weakly. Main thread only, but the
// background notification, which may come on any thread, only marks the touch to clear and posts
// the rest to the main thread.
class GameplayRoomUI : public Engine::Component {
public:
    GameplayRoomUI() = default;
    GameplayRoomUI(const GameplayRoomUI& other);

    void Press();
    void Release();
    // The end of a fever zone: its prize, shown when not 0.
    void OnFeverModeFinished(int prizeCoinsCount, bool isPerfect);
    // The controller's completion: the result box, then the metagame room.
    void CompleteLevel(std::shared_ptr<MetagameRoomContext> mrcontext);
    void OnOptionsButton();
    void OnQuitButton();
    // A click on an in-scene billboard: pauses the level and opens the options panel.
    void OnBillboardClick();
    // The background notification, from any thread.
    static void OnApplicationEnteredBackground(bool entered);

    // Editor references.
    Engine::Ref<Engine::GameObject> _gamePanel;
    Engine::Ref<OptionsPanel> _optionsPanel;
    Engine::Ref<Engine::Button> _optionsButton;
    Engine::Ref<Engine::Button> _quitButton;
    Engine::Ref<CustomButton> _backgroundButton;
    Engine::Ref<Engine::Text> _level;
    Engine::Ref<Engine::Image> _progressFill;
    Engine::Ref<ProgressBarController> _progressBarController;
    Engine::Ref<CoinsBoxProgressController> _coinsBoxProgressController;
    Engine::Ref<Engine::Transform> _holdToRoot;
    Engine::Ref<Engine::Transform> _holdToPlayLabel;
    Engine::Ref<Engine::Text> _holdToDecorateLabel;
    float _holdToDelay = 1.0f;
    // The fever texts' view and the combo view, read by the controller when it is created.
    Engine::Ref<FeverUIHelper> feverUI;
    Engine::Ref<GameplayComboBonusView> comboBonusView;

    float _holdToTimer = 0.0f;
    bool _isHoldToTimerActive = false;
    bool _isFinilizing = false;
    std::shared_ptr<Code::Score> _score;

    // The player quit, or a result box was asked for: later taps do nothing.
    bool HasLevelEnded() const { return levelEnded_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HoldToTimerCheck();
    void OnReadyToDecorate();
    void OnReadyToFinalize();
    void OnFinalized();
    void OnAdClick(Modules::General::Abstraction::AdModule module);
    // Banner and billboard clicks: ignored once the level has stopped or is finishing.
    void PauseForClick();
    void ShowOptions();
    void ShowResultFailBox();
    void ShowCompleteBox(int stars, std::shared_ptr<MetagameRoomContext> mrcontext);
    // Pushes the standard overlay; when reached, switches to the metagame room with `context`.
    void GoToMetagame(std::shared_ptr<MetagameRoomContext> context);
    void Unsubscribe();
    // Runs on the main thread after the background notification.
    static void ClearTouchAfterBackground();

    static std::atomic<bool> touchClearPending_;

    Engine::Ref<GameplayController> controller_;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> adsSubscribed_;
    bool backgroundSubscribed_ = false;
    Engine::Ref<BillboardService> billboardsSubscribed_;
    bool levelEnded_ = false;
    bool leftForMetagame_ = false;
};

}  // namespace Code

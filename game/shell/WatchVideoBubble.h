#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Code {

// The metagame character's speech bubble that offers a reward for a rewarded video. The screen
// shows it over a screen point with the reward's icon; a tap hides it, stops the music and asks
// the advertising manager for the video ("meta_pers_bubble"). Only a Success gives the reward,
// at most once a Show; any other answer (no advertising manager counts as one) shows the
// "label_no_video" info box, and the bubble offers itself again once that box closes. The answer
// is bound to the bubble, so one arriving after the bubble is gone does nothing. Main thread
// only.
class WatchVideoBubble : public Engine::Component {
public:
    static constexpr const char* kPlacement = "meta_pers_bubble";
    static constexpr const char* kNoVideoKey = "label_no_video";
    static constexpr const char* kMusicAfterVideo = "music01";

    WatchVideoBubble() = default;
    WatchVideoBubble(const WatchVideoBubble& other);

    Engine::Ref<Engine::RectTransform> ownTransform;
    Engine::Ref<Engine::Image> image;
    Engine::Vector3 positionOffset;
    // Cleared and set by the owning screen to turn the bubble's tap off and on.
    bool buttonAvailable = true;

    // The bubble's tap runs ButtonClickAction (when set) first; every answer of the video runs
    // AdCompletedAction (when set).
    System::Action<> ButtonClickAction;
    System::Action<> AdCompletedAction;

    Engine::Button* Button() const;
    void SetButton(Engine::Button* button);

    bool IsShowing() const;
    void SetIsShowing(bool showing);

    // Places the bubble over `position` (screen pixels), shows `icon` and keeps the reward's
    // callback for a successful video. An icon of no width leaves the image as it was.
    void Show(Engine::Vector2 position, std::shared_ptr<Engine::Sprite> icon, const std::string& rewardName,
              System::Action<> onVideoShowed);
    void Hide();

    const std::string& VideoRewardName() const { return videoRewardName; }

protected:
    void OnCreate() override;

private:
    void HookClick();
    void OnClick();
    void OnAdResult(Modules::General::Abstraction::AdActionResultType result);
    void OfferAgain();
    void SetButtonInteractable(bool interactable);

    Engine::Ref<Engine::Button> button;
    System::Action<> onVideoShowed;
    std::string videoRewardName;
    bool hooked_ = false;
};

}  // namespace Code

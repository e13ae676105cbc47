#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/ContentItemInfo.h"
#include "runtime/Event.h"

namespace Code {

class MetagameRoomUI;
class WatchVideoBubble;
struct ContentItemIconRef;

// The client's bubble on the metagame screen: offers the next shape for a rewarded video
// ("meta_pers_bubble"), at most once per level index (prefs "METAGAME_BUBBLE_SHOWLEVEL", kept
// across runs). From 2 s of real time after it starts and once the metagame controller is
// registered, it shows over the client's pivot while the video is available, online, the "Bubble"
// placement rewards, the level index differs from the stored one and a shape is left; it hides as
// soon as the video is not available. A placement lookup that raises is logged once and counts as
// no reward. It holds one icon at a time and unloads it when it loads another or goes. The widget's
// tap and the video's end switch the screen's start button off and on. Main thread only.
class MetagamePersBubble : public Engine::Component {
public:
    static constexpr const char* PREFS_KEY = "METAGAME_BUBBLE_SHOWLEVEL";
    static constexpr float TIMEDELAY_BEFORE_POPUP = 2.0f;
    static constexpr const char* kPlacement = "meta_pers_bubble";
    static constexpr const char* kSettingsPlacement = "Bubble";
    static constexpr const char* kSound = "PopupCloud";

    MetagamePersBubble() = default;
    MetagamePersBubble(const MetagamePersBubble& other);

    Engine::Ref<WatchVideoBubble> persBubbleAdButton;
    // The shape received for a video.
    System::Event<const ContentItemInfo&> OnNewShape;

    WatchVideoBubble* PersBubbleAdButton() const { return persBubbleAdButton.Get(); }
    void SetPersBubbleAdButton(WatchVideoBubble* button);
    bool AdsButtonStatus() const;
    void SetAdsButtonStatus(bool available);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool Available() const;
    bool PlacementRewards();
    void Show(const ContentItemInfo& shape, Engine::Vector3 viewPoint);
    void Reward(const std::string& shapeName);
    void OnWidgetClicked();
    void OnVideoFinished();
    void ReleaseIcon();

    Engine::Ref<MetagameRoomUI> _metagameRoomUI;
    double startTime = 0.0;
    std::shared_ptr<ContentItemIconRef> iconRef;
    bool lookupFailureLogged = false;
};

}  // namespace Code

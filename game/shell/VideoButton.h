#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/core/contracts/AdModule.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}

namespace Code {

class Spinner;

// The rewarded-video button under a screen's offer. Each frame it follows whether a video is
// available (network reachable and the advertising manager has one, or a free reward), showing a
// spinner and a 7-to-0 countdown (scaled time) while none is. A tap on an available button runs
// the owner's onSuccess, which shows the video; the button then stays non-interactable until it
// is bound again (Init or Reset), so one tap never asks for two videos. Unavailable taps send one
// "video_ads_available" event a series. With no advertising manager a video is not available.
// Main thread only.
class VideoButton : public Engine::Component {
public:
    static constexpr int COUNTDOWN_SECONDS = 7;

    VideoButton() = default;
    VideoButton(const VideoButton& other);

    Engine::Ref<Engine::Button> buttonSelf;
    Engine::Ref<Spinner> spinner;
    Engine::Ref<Engine::Text> counter;
    Engine::Ref<Engine::Image> videoIcon;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Vector2 contentPositionWithoutIcon;
    Engine::Vector2 contentSizeDeltaWithoutIcon;

    bool IsIteractable = true;
    bool IsFreeRewardAvailable = false;

    Engine::Image* VideoIcon() const { return videoIcon.Get(); }
    bool IsVideoAvailable() const;

    void Init(Modules::General::Abstraction::AdModule adModule, const std::string& placement, System::Action<> onSuccess);
    void Reset();
    void Reset(const std::string& newPlacement);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void HookClick();
    void OnClick();
    bool SpinnerShown() const;
    bool CounterShown() const;
    void ShowSpinner(bool shown);
    void ShowCounter(bool shown);
    void ShowIcon(bool shown);

    System::Action<> onSuccess;
    bool needCountdown = true;
    bool spinnerAlways = true;
    Modules::General::Abstraction::AdModule adModule = Modules::General::Abstraction::AdModule::RewardedVideo;
    std::optional<float> counterStartTime;
    std::string placement;
    bool analyticsSend = false;
    bool tapped_ = false;
    bool hooked_ = false;
};

}  // namespace Code

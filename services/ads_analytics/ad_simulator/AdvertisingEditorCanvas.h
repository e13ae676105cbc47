#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "runtime/Event.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"
#include "services/ads_analytics/ad_simulator/ResourceSceneObject.h"
#include "services/ads_analytics/ad_simulator/SimpleTimer.h"

namespace Engine {
class Button;
class CanvasScaler;
class GameObject;
class Template;
class Text;
}

namespace Modules::Advertising {

class BannerView;

// The development ad simulator's overlay (the component of the template "AdvertisingEditorCanvas"):
// it shows a simulated banner, interstitial or rewarded video with a countdown, a close button
// and hot keys, and raises OnEditorAdHide with the close's result on the next scheduler turn.
// A close after the countdown is Success, before it Skip. The module implementors show ads
// through Prefab. Main thread only.
class AdvertisingEditorCanvas : public Engine::Component {
public:
    using Result = General::Abstraction::AdActionResultType;
    using Module = General::Abstraction::AdModule;
    // (result, delay, error text, ad id)
    using ShowCallback = std::function<void(Result, int, std::string, std::string)>;

    static constexpr const char* kTemplatePath = "AdvertisingEditorCanvas";
    static constexpr const char* kEventSystemPath = "AdvertisingEditorEventSystem";

    // The canvas instance, made from its template on first use and again once destroyed.
    static ResourceSceneObject<AdvertisingEditorCanvas>& Prefab();
    static System::Event<Module, Result>& OnEditorAdHide();
    // Registers the canvas's and its event system's templates.
    static void RegisterTemplates();

    AdvertisingEditorCanvas() = default;
    AdvertisingEditorCanvas(const AdvertisingEditorCanvas& other);

    void ShowBanner(const std::string& placement, const CustomBannerSettings& settings, ShowCallback showCallback);
    void ShowInterstitial(const std::string& placement, const VideoSettings& videoSettings,
                          const InterstitialSettings& settings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placement, const VideoSettings& videoSettings,
                           const RewardedVideoSettings& settings, ShowCallback showCallback);
    void HideAdView(Module module, Result result);
    // What the close button does.
    void CloseAction();

    // Whether a full-screen ad is on screen, and whether its close button shows.
    bool IsFullScreenAdShowing() const;
    bool IsCloseButtonShown() const;
    Module CurrentModule() const { return currentModule; }
    float RemainingTime() const { return timer.RemainingTime(); }

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<BannerView> bannerView;
    Engine::Ref<Engine::GameObject> fullScreenAdView;
    Engine::Ref<Engine::Text> fullScreenAdText;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> placementText;
    std::string eventSystemPrefab = kEventSystemPath;
    Engine::Ref<Engine::CanvasScaler> canvasScaler;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowFullScreen(Module module, const char* name, const std::string& placement,
                        const VideoSettings& videoSettings, const AdModuleSettings& settings);
    void AnswerShowNextTurn(ShowCallback showCallback);
    void BindCloseButton(bool on);
    void CheckHotKeys();

    SimpleTimer timer;
    SimpleTimer interstitialCloseButtonTimer;
    Module currentModule = Module::None;
    std::map<Module, std::vector<AdCloseStatusHotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;
};

}  // namespace Modules::Advertising

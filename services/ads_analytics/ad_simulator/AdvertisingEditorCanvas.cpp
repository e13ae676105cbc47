/*
 * Runs the simulated ads on screen. A show call records the module and its hot keys, puts up the
 * view and answers the caller on a later scheduler turn; a click or hot key then takes the view
 * down and raises the hide event. The module recorded by the latest show decides which hot keys
 * count and which view a close takes down. Full-screen ads share one countdown, which the
 * per-frame update advances and the close button reads to choose its result. Templates have to be
 * registered before the first instance is requested, because the canvas is built from its template
 * path.
 */
#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"

#include <cmath>
#include <utility>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Debug.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/ad_simulator/BannerView.h"

namespace Modules::Advertising {

namespace {

using Listener = System::Delegate<void()>;
// Fixed ad id given with every show answer from this canvas; EditorAdCycle passes the same text
// with its hide event.
constexpr const char* kAdIdentifier = "adIdentifier";

Engine::Ref<Engine::Text> Label(Engine::GameObject& parent, const char* name) {
    return Engine::Ref<Engine::Text>(Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::Text>());
}

// Builds the whole object tree in code and stores each part in the canvas component's fields,
// which are the only way the methods below reach their views. A field left unset here is tolerated
// by those methods, since they test each reference for null, but its part of the display then does
// nothing.
void BuildCanvas(Engine::GameObject& root) {
    root.AddComponent<Engine::Canvas>();
    auto* scaler = root.AddComponent<Engine::CanvasScaler>();
    auto* canvas = root.AddComponent<AdvertisingEditorCanvas>();
    canvas->canvasScaler = Engine::Ref<Engine::CanvasScaler>(scaler);

    Engine::GameObject* full = Engine::GameObject::Create("FullScreenAdView", root.transform());
    full->AddComponent<Engine::Image>();
    canvas->fullScreenAdView = Engine::Ref<Engine::GameObject>(full);
    canvas->fullScreenAdText = Label(*full, "FullScreenAdText");
    canvas->timerText = Label(*full, "TimerText");
    canvas->placementText = Label(*full, "PlacementText");
    Engine::GameObject* close = Engine::GameObject::Create("CloseButton", full->transform());
    close->AddComponent<Engine::Image>();
    canvas->closeButton = Engine::Ref<Engine::Button>(close->AddComponent<Engine::Button>());
    Label(*close, "Label")->SetText("X");

    Engine::GameObject* banner = Engine::GameObject::Create("BannerView", root.transform());
    banner->AddComponent<Engine::Image>();
    auto* view = banner->AddComponent<BannerView>();
    // The rectangle is looked up, not added, so it has to exist on the banner object by this
    // point.
    view->viewRect = Engine::Ref<Engine::RectTransform>(banner->GetComponent<Engine::RectTransform>());
    view->viewText = Label(*banner, "ViewText");
    view->bannerDescription = Label(*banner, "BannerDescription");
    canvas->bannerView = Engine::Ref<BannerView>(view);
}

}  // namespace

ResourceSceneObject<AdvertisingEditorCanvas>& AdvertisingEditorCanvas::Prefab() {
    // The holder is allocated once and not deleted, so it stays usable during static destruction.
    // The reset callback reads the pointer only when it runs; it must not fire inside this
    // initializer, where the pointer is still null.
    static ResourceSceneObject<AdvertisingEditorCanvas>* prefab = [] {
        // An engine reset clears the templates; the canvas's is looked up afresh after it.
        Engine::Player::AddResetCallback([] { *prefab = ResourceSceneObject<AdvertisingEditorCanvas>(kTemplatePath); });
        return new ResourceSceneObject<AdvertisingEditorCanvas>(kTemplatePath);
    }();
    return *prefab;
}

System::Event<AdvertisingEditorCanvas::Module, AdvertisingEditorCanvas::Result>& AdvertisingEditorCanvas::OnEditorAdHide() {
    // Not deleted either, so an EditorAdCycle destroyed late in shutdown can still remove its
    // listener.
    static System::Event<Module, Result>* event = new System::Event<Module, Result>();
    return *event;
}

void AdvertisingEditorCanvas::RegisterTemplates() {
    Engine::Templates::Register(kTemplatePath, BuildCanvas);
    Engine::Templates::Register(kEventSystemPath,
                                [](Engine::GameObject& root) { root.AddComponent<Engine::EventSystem>(); });
}

// Copies the base and the wired references only. Timers, current module, hot keys and the clock
// choice start from their defaults, so a copy carries over no running ad. A new public field must
// be added to this list, or copies get its default value.
AdvertisingEditorCanvas::AdvertisingEditorCanvas(const AdvertisingEditorCanvas& other)
    : Engine::Component(other),
      closeButton(other.closeButton),
      bannerView(other.bannerView),
      fullScreenAdView(other.fullScreenAdView),
      fullScreenAdText(other.fullScreenAdText),
      timerText(other.timerText),
      placementText(other.placementText),
      eventSystemPrefab(other.eventSystemPrefab),
      canvasScaler(other.canvasScaler) {}

void AdvertisingEditorCanvas::OnCreate() {
    Engine::Component::OnCreate();
    // Both views are hidden here, so nothing is displayed until a show call activates one.
    if (Engine::GameObject* full = fullScreenAdView.Get()) full->SetActive(false);
    if (BannerView* view = bannerView.Get()) view->Hide();
    // An event system is made only if none is current, so a scene that has its own keeps it. A
    // missing template is logged and the canvas still finishes its setup.
    if (Engine::EventSystem::current() == nullptr) {
        if (std::shared_ptr<const Engine::Template> events = Engine::Templates::Find(eventSystemPrefab))
            Engine::Object::Instantiate(*events, transform());
        else
            Engine::Debug::LogError("[AdvertisingEditorCanvas] no event-system template '" + eventSystemPrefab + "'");
    }
    // Takes the screen size in pixels, the unit BannerView also computes its layout in. It is read
    // once, at creation.
    if (Engine::CanvasScaler* scaler = canvasScaler.Get())
        scaler->referenceResolution = Engine::Vector2(static_cast<float>(Engine::Screen::Width()),
                                                      static_cast<float>(Engine::Screen::Height()));
}

void AdvertisingEditorCanvas::OnEnable() {
    Engine::Component::OnEnable();
    BindCloseButton(true);
}

void AdvertisingEditorCanvas::OnDisable() {
    Engine::Component::OnDisable();
    BindCloseButton(false);
}

// Removing before adding keeps at most one listener however often this is called. OnEnable and a
// following full-screen show both bind, for example, yet one click still runs CloseAction once.
void AdvertisingEditorCanvas::BindCloseButton(bool on) {
    Engine::Button* button = closeButton.Get();
    if (button == nullptr) return;
    // Bound to `this`: equal to the handle-bound listener, and usable inside OnDisable.
    button->onClick.RemoveListener(Listener::Bind<&AdvertisingEditorCanvas::CloseAction>(this));
    if (on) button->onClick.AddListener(Listener::Bind<&AdvertisingEditorCanvas::CloseAction>(Engine::Ref<AdvertisingEditorCanvas>(this)));
}

void AdvertisingEditorCanvas::OnUpdate() {
    Engine::Component::OnUpdate();
    // One clock drives both timers, chosen by the latest full-screen show.
    const float elapsed = shouldTimersUseUnscaledDeltaTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    timer.CustomUpdate(elapsed);
    interstitialCloseButtonTimer.CustomUpdate(elapsed);
    // Rounding up keeps the text above zero until the countdown is over: 4.2 seconds left reads 5,
    // 0.3 reads 1, and 0 appears only at the end.
    if (Engine::Text* text = timerText.Get())
        text->SetText(std::to_string(static_cast<int>(std::ceil(timer.RemainingTime()))));
    CheckHotKeys();
}

// Looks only at the keys of the current module. The first pressed key in list order wins and ends
// the search, so two keys pressed in one frame cause one hide. The result comes from the key's
// settings, whatever time is left.
void AdvertisingEditorCanvas::CheckHotKeys() {
    auto it = moduleHotKeys.find(currentModule);
    if (it == moduleHotKeys.end()) return;
    for (const AdCloseStatusHotKey& key : it->second) {
        if (!Engine::Input::GetKeyDown(key.hotkey)) continue;
        // Unbound before hiding, so a click cannot add a second hide event to the one the hot key
        // causes.
        BindCloseButton(false);
        HideAdView(currentModule, key.closeResultType);
        timer.ResetTimer(0.0f, nullptr);
        return;
    }
}

// The delay lets the show call return first. EditorAdCycle relies on this: it raises its started
// event right after the show, and so ahead of this answer. An empty callback schedules nothing.
void AdvertisingEditorCanvas::AnswerShowNextTurn(ShowCallback showCallback) {
    if (!showCallback) return;
    General::Scheduler::Instance().CallMethodWithDelay(
        static_cast<Engine::Object*>(this),
        System::Action<>([callback = std::move(showCallback)] { callback(Result::Success, 0, "", kAdIdentifier); }),
        0.0f, false);
}

// Common part of both full-screen shows. It leaves the close button's visibility and its delay
// timer alone, so each caller must set both afterwards. The button is bound only while the
// component is active and enabled; otherwise OnEnable binds it later.
void AdvertisingEditorCanvas::ShowFullScreen(Module module, const char* name, const std::string& placement,
                                             const VideoSettings& videoSettings, const AdModuleSettings& settings) {
    currentModule = module;
    moduleHotKeys[module] = settings.hotKeys;
    // A hot-key close unbinds the button; every show binds it again.
    BindCloseButton(isActiveAndEnabled());
    shouldTimersUseUnscaledDeltaTime = videoSettings.shouldUseUnscaledDeltaTime;
    timer.ResetTimer(videoSettings.fullScreenAdDuration, nullptr);
    if (Engine::GameObject* full = fullScreenAdView.Get()) full->SetActive(true);
    if (Engine::Text* text = fullScreenAdText.Get()) text->SetText(name);
    if (Engine::Text* text = placementText.Get()) text->SetText(placement);
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placement, const VideoSettings& videoSettings,
                                               const InterstitialSettings& settings, ShowCallback showCallback) {
    ShowFullScreen(Module::Interstitial, "Interstitial", placement, videoSettings, settings);
    if (Engine::Button* button = closeButton.Get()) button->gameObject()->SetActive(false);
    // The button appears once the delay has run, independently of the ad's own countdown. The
    // callback holds a checked reference, not a bare pointer, because the canvas may be gone by
    // then.
    interstitialCloseButtonTimer.ResetTimer(videoSettings.interstitialCloseButtonDelay,
                                            [self = Engine::Ref<AdvertisingEditorCanvas>(this)] {
                                                if (!self) return;
                                                if (Engine::Button* button = self->closeButton.Get())
                                                    button->gameObject()->SetActive(true);
                                            });
    AnswerShowNextTurn(std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placement, const VideoSettings& videoSettings,
                                                const RewardedVideoSettings& settings, ShowCallback showCallback) {
    ShowFullScreen(Module::RewardedVideo, "RewardedVideo", placement, videoSettings, settings);
    // Clears a delay left over from an earlier interstitial. The close button is shown at once
    // here, so a rewarded video can be closed early, with Skip.
    interstitialCloseButtonTimer.ResetTimer(0.0f, nullptr);
    if (Engine::Button* button = closeButton.Get()) button->gameObject()->SetActive(true);
    AnswerShowNextTurn(std::move(showCallback));
}

// A banner uses neither the countdown nor the close button, which belongs to the full-screen view.
// It goes away through a hot key or a call to HideAdView.
void AdvertisingEditorCanvas::ShowBanner(const std::string& placement, const CustomBannerSettings& settings,
                                         ShowCallback showCallback) {
    currentModule = Module::Banner;
    moduleHotKeys[Module::Banner] = settings.hotKeys;
    if (BannerView* view = bannerView.Get()) view->Show(settings, placement);
    AnswerShowNextTurn(std::move(showCallback));
}

void AdvertisingEditorCanvas::CloseAction() {
    // The remaining time must be read before the reset below. With a 10 second ad, a click after 4
    // seconds leaves 6 and gives Skip; a click after 10 leaves 0 and gives Success.
    HideAdView(currentModule, timer.RemainingTime() <= 0.0f ? Result::Success : Result::Skip);
    timer.ResetTimer(0.0f, nullptr);
}

// The view is hidden at once and the event follows on a later turn, so listeners run outside the
// click or key handling that caused it. A module without a view, such as None, is logged and
// raises no event.
void AdvertisingEditorCanvas::HideAdView(Module module, Result result) {
    switch (module) {
        case Module::RewardedVideo:
        case Module::Interstitial:
            if (Engine::GameObject* full = fullScreenAdView.Get()) full->SetActive(false);
            break;
        case Module::Banner:
            if (BannerView* view = bannerView.Get()) view->Hide();
            break;
        default:
            Engine::Debug::LogError(std::string("[AdvertisingEditorCanvas] no ad view of the module ") +
                                           General::Abstraction::ToString(module));
            return;
    }
    General::Scheduler::Instance().CallMethodWithDelay(
        static_cast<Engine::Object*>(this), System::Action<>([module, result] { OnEditorAdHide().Raise(module, result); }),
        0.0f, false);
}

bool AdvertisingEditorCanvas::IsFullScreenAdShowing() const {
    const Engine::GameObject* full = fullScreenAdView.Get();
    return full != nullptr && full->activeSelf();
}

bool AdvertisingEditorCanvas::IsCloseButtonShown() const {
    const Engine::Button* button = closeButton.Get();
    // The button keeps its own active flag while its parent is hidden, so the full-screen view has
    // to be checked too.
    return IsFullScreenAdShowing() && button != nullptr && button->gameObject()->activeSelf();
}

}  // namespace Modules::Advertising

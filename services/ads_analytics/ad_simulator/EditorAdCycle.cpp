/*
 * Turns canvas activity into the ad events of one owner. A scheduled response reports the ad as
 * loaded, a show goes to the canvas, and the canvas's hide event leads to the owner's hide event
 * and the next response. Delayed callbacks hold a bare pointer to the cycle, so a shared life
 * token accompanies them.
 */
#include "services/ads_analytics/ad_simulator/EditorAdCycle.h"

#include <utility>

#include "engine/Debug.h"
#include "framework/core/scheduler/Scheduler.h"
#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"

namespace Modules::Advertising {

// Keeps references to the owner and the settings, so both must outlive the cycle.
EditorAdCycle::EditorAdCycle(EventAdsImplementor& owner, General::Abstraction::AdModule module,
                             const AdModuleSettings& settings)
    : owner_(owner), module_(module), settings_(settings) {
    onHide_ = System::Delegate<void(General::Abstraction::AdModule, Result)>::Bind<&EditorAdCycle::OnEditorAdHide>(this);
    AdvertisingEditorCanvas::OnEditorAdHide().Add(onHide_);
}

// The listener is bound to this object's bare address and must go before the object does.
EditorAdCycle::~EditorAdCycle() { AdvertisingEditorCanvas::OnEditorAdHide().Remove(onHide_); }

void EditorAdCycle::Start() { ScheduleResponse(settings_.firstLoadDelay); }

void EditorAdCycle::ScheduleResponse(int delay) {
    General::Scheduler::Instance().CallMethodWithDelay(
        this, std::weak_ptr<const void>(life_),
        System::Action<>([this, delay] { owner_.Invoke_OnAdRespond(delay, Result::Success, "", ""); }),
        static_cast<float>(delay), false);
}

void EditorAdCycle::Show(const std::string& placement, const ShowOnCanvas& show) {
    AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::Prefab().Instance();
    if (canvas == nullptr) {
        Engine::Debug::LogError("[EditorAdvertising] the template '" +
                                       AdvertisingEditorCanvas::Prefab().Path() + "' is missing; no ad is shown");
        owner_.Invoke_OnAdShow(Result::Error, 0, "no simulator canvas", "");
        return;
    }
    // The canvas answers on a later turn, when this cycle may be destroyed; the expired token then
    // drops the answer.
    std::weak_ptr<const bool> life = life_;
    show(*canvas, [this, life](Result result, int delay, std::string error, std::string adId) {
        if (life.expired()) return;
        owner_.Invoke_OnAdShow(result, delay, error, adId);
    });
    owner_.Invoke_OnAdStarted(Result::Success, 0, "", placement, General::Abstraction::ObjectMap());
}

void EditorAdCycle::OnEditorAdHide(General::Abstraction::AdModule module, Result result) {
    // All cycles listen to the same event, so hides of other modules are ignored.
    if (module != module_) return;
    owner_.Invoke_OnAdHide(result, "", "adIdentifier", "adPlacement", result == Result::Success ? "watched" : "canceled",
                           General::Abstraction::ObjectMap());
    ScheduleResponse(settings_.reloadDelay);
}

}  // namespace Modules::Advertising

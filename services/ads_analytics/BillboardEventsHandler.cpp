/*
 * Subscribes six methods to the billboard kit's placement events in OnEnable and takes the same
 * six off in OnDisable, so an Add needs its matching Remove. A load report only sets adsLoaded. A
 * click must pass that flag, then goes to the one BillboardService, where it sets a flag and
 * raises a callback. The remaining reports end in the debug log.
 */
#include "services/ads_analytics/BillboardEventsHandler.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "kits/billboard/BillboardKit.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/BillboardService.h"

namespace Code {

namespace {

using Kits::Billboard::BillboardKit;
using Kits::Billboard::PlacementEvents;
using Handler = System::Delegate<void(std::string)>;
using FailedHandler = System::Delegate<void(std::string, std::string)>;

// LogEvent("no ad", "gameplay_video") writes "[Billboard] no ad: gameplay_video".
void LogEvent(const char* name, const std::string& placement) {
    Engine::Debug::Log(fmt::format("[Billboard] {}: {}", name, placement));
}

}  // namespace

// Bound to `this`: the delegates equal the ones bound through a handle, and OnDisable runs while
// handles to the component may already test false.
void BillboardEventsHandler::OnEnable() {
    Engine::Component::OnEnable();
    const Engine::Ref<BillboardEventsHandler> self(this);
    PlacementEvents& events = BillboardKit::Events();
    events.OnAdLoaded.Add(Handler::Bind<&BillboardEventsHandler::OnLoaded>(self));
    events.OnAdClicked.Add(Handler::Bind<&BillboardEventsHandler::OnClicked>(self));
    events.OnAdViewable.Add(Handler::Bind<&BillboardEventsHandler::OnViewable>(self));
    events.OnAdVisible.Add(Handler::Bind<&BillboardEventsHandler::OnVisible>(self));
    events.OnAdFailed.Add(FailedHandler::Bind<&BillboardEventsHandler::OnFailed>(self));
    events.OnNoAd.Add(Handler::Bind<&BillboardEventsHandler::OnNoAd>(self));
}

void BillboardEventsHandler::OnDisable() {
    Engine::Component::OnDisable();
    PlacementEvents& events = BillboardKit::Events();
    events.OnAdLoaded.Remove(Handler::Bind<&BillboardEventsHandler::OnLoaded>(this));
    events.OnAdClicked.Remove(Handler::Bind<&BillboardEventsHandler::OnClicked>(this));
    events.OnAdViewable.Remove(Handler::Bind<&BillboardEventsHandler::OnViewable>(this));
    events.OnAdVisible.Remove(Handler::Bind<&BillboardEventsHandler::OnVisible>(this));
    events.OnAdFailed.Remove(FailedHandler::Bind<&BillboardEventsHandler::OnFailed>(this));
    events.OnNoAd.Remove(Handler::Bind<&BillboardEventsHandler::OnNoAd>(this));
}

void BillboardEventsHandler::OnLoaded(std::string placement) {
    (void)placement;
    // Nothing in this class sets it back, not even OnDisable or OnFailed, so one load lets through
    // later clicks on whatever placement.
    adsLoaded = true;
}

void BillboardEventsHandler::OnClicked(std::string placement) {
    (void)placement;
    // A click that comes before the first load report is dropped without a log line.
    if (!adsLoaded) return;
    BillboardService* service = BillboardService::Instance();
    // Null until a service has run InitializeInstance; the click is then dropped too.
    if (service == nullptr) return;
    // The flag goes up before the callback runs, so handlers that read it already see true.
    service->BillboardVideoClicked = true;
    service->BillboardClickedCallback.Raise();
}

void BillboardEventsHandler::OnViewable(std::string placement) { LogEvent("viewable", placement); }
void BillboardEventsHandler::OnVisible(std::string placement) { LogEvent("visible", placement); }

void BillboardEventsHandler::OnFailed(std::string placement, std::string error) {
    // Formatted here because LogEvent has no room for the error text.
    Engine::Debug::Log(fmt::format("[Billboard] failed: {} ({})", placement, error));
}

void BillboardEventsHandler::OnNoAd(std::string placement) { LogEvent("no ad", placement); }

}  // namespace Code

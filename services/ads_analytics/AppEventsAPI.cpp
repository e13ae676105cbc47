/*
 * Keeps the app-analytics kit off until consent and a live back end are both there. The deciding
 * state is process-wide, so the two may come in either order: ApplyConsent and OnCreate both lead
 * to ActivateWhenAllowed, and the later one activates the kit and sends what waited. From then on
 * events go straight to the binding, while the engine's callbacks keep the session and the log
 * listener in step.
 */
#include "services/ads_analytics/AppEventsAPI.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AppEventsBinding.h"

namespace Tarv {
namespace {

using Modules::General::Abstraction::ObjectMap;

struct Waiting {
    std::string name;
    ObjectMap data;
};

// Process-wide, main thread; s_activated is read by the log stream too.
bool s_isInitialized = false;
// Three states: empty means no answer yet and events wait, false drops them, true allows
// activation.
std::optional<bool> s_consent;
std::atomic<bool> s_activated{false};
std::vector<Waiting> s_waiting;
Engine::Ref<AppEventsAPI> s_live;
// The one log-stream listener, while the live back end is enabled with ExceptionsReporting.
int s_logListener = 0;

// An id of 0 means no listener, so a repeated call does nothing.
void StopLogListener() {
    if (s_logListener != 0) Engine::Debug::RemoveListener(s_logListener);
    s_logListener = 0;
}

// A reset puts the process-wide values back to their start, so the next back end made counts as
// the first again and waits for a new answer.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        StopLogListener();
        s_isInitialized = false;
        s_consent.reset();
        s_activated = false;
        s_waiting.clear();
        s_live = nullptr;
    });
    return true;
}();

}  // namespace

void AppEventsAPI::RegisterTemplate() {
    (void)resetHooked;
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) {
        auto* backEnd = root.AddComponent<AppEventsAPI>();
        backEnd->ApiKey = "9d3b6c1e-52a4-4f7e-8b0d-1c2e3f4a5b6c";
    });
}

// A new setting must be added to this list by hand, or copies get its default value instead of the
// template's.
AppEventsAPI::AppEventsAPI(const AppEventsAPI& other)
    : AnalyticsBase(other),
      ApiKey(other.ApiKey),
      ExceptionsReporting(other.ExceptionsReporting),
      SessionTimeoutSec(other.SessionTimeoutSec),
      LocationTracking(other.LocationTracking),
      Logs(other.Logs),
      HandleFirstActivationAsUpdate(other.HandleFirstActivationAsUpdate),
      StatisticsSending(other.StatisticsSending),
      RevenueAutoTrackingEnabled(other.RevenueAutoTrackingEnabled) {}

bool AppEventsAPI::IsInitialized() {
    return s_isInitialized;
}

Tarv::StaticType AppEventsAPI::StaticType() const {
    return StaticType::AnalyticsAppEvents;
}

// Off the main thread the answer takes effect only when the posted call runs; events handled
// before that still follow the old state.
void AppEventsAPI::SetUserConsent(bool isConsentAvailable) {
    if (System::MainThread::IsCurrent()) {
        ApplyConsent(isConsentAvailable);
    } else {
        System::MainThread::Post([isConsentAvailable] { ApplyConsent(isConsentAvailable); });
    }
}

void AppEventsAPI::ApplyConsent(bool isConsentAvailable) {
    s_consent = isConsentAvailable;
    if (!isConsentAvailable) {
        if (!s_waiting.empty())
            Engine::Debug::Log(fmt::format("[AppEvents] no consent: {} waiting events dropped", s_waiting.size()));
        s_waiting.clear();
        return;
    }
    // With no live back end the answer is only stored, and OnCreate acts on it later.
    if (s_live) s_live->ActivateWhenAllowed();
}

void AppEventsAPI::OnCreate() {
    if (s_isInitialized) {
        // A second back end: it neither registers nor unregisters; the live one stays.
        duplicate_ = true;
        ComponentBase::OnCreate();
        Engine::Object::Destroy(gameObject());
        return;
    }
    AnalyticsBase::OnCreate();
    s_isInitialized = true;
    s_live = Engine::Ref<AppEventsAPI>(this);
    ActivateWhenAllowed();
}

void AppEventsAPI::ActivateWhenAllowed() {
    if (s_activated || s_consent != true) return;
    Kits::AppEvents::AppEventsConfig config;
    config.apiKey = ApiKey;
    config.sessionTimeoutSec = SessionTimeoutSec;
    config.logs = Logs;
    config.handleFirstActivationAsUpdate = HandleFirstActivationAsUpdate;
    config.statisticsSending = StatisticsSending;
    config.locationTracking = LocationTracking;
    config.revenueAutoTracking = RevenueAutoTrackingEnabled;
    AppEventsBinding& kit = AppEventsBinding::Get();
    kit.Activate(config);
    s_activated = true;
    // When consent comes after OnStart, this makes up for the resume that OnStart skipped. Before
    // OnStart, or while paused, the resume is left to those callbacks.
    if (started_ && !_actualPauseStatus) kit.ResumeSession();
    // The list is moved out and then cleared, since a moved-from vector has no promised content.
    // Events leave in the order they were sent: a, b waiting arrive as a, b.
    std::vector<Waiting> waiting = std::move(s_waiting);
    s_waiting.clear();
    for (const Waiting& event : waiting) kit.ReportEvent(event.name, event.data);
}

void AppEventsAPI::OnStart() {
    AnalyticsBase::OnStart();
    started_ = true;
    if (s_activated) AppEventsBinding::Get().ResumeSession();
}

void AppEventsAPI::OnEnable() {
    AnalyticsBase::OnEnable();
    if (duplicate_ || !ExceptionsReporting || s_logListener != 0) return;
    // The listener may be added before consent because s_activated is read for each entry;
    // exceptions logged before activation are not kept.
    s_logListener = Engine::Debug::AddListener([](const Engine::LogEntry& entry) {
        if (entry.type == Engine::LogType::Exception && s_activated)
            AppEventsBinding::Get().ReportErrorFromLog(entry.message, "");
    });
}

void AppEventsAPI::OnDisable() {
    AnalyticsBase::OnDisable();
    // The listener id is shared, so a duplicate being disabled must not remove the live back end's
    // listener.
    if (!duplicate_) StopLogListener();
}

void AppEventsAPI::OnDestroy() {
    if (duplicate_) {
        // Goes past AnalyticsBase just as OnCreate did, since a duplicate never registered.
        ComponentBase::OnDestroy();
        return;
    }
    AnalyticsBase::OnDestroy();
    StopLogListener();
}

void AppEventsAPI::OnApplicationPause(bool paused) {
    AnalyticsBase::OnApplicationPause(paused);
    // Pause, pause, resume gives the kit one pause and one resume. The status is stored before
    // activation too, because ActivateWhenAllowed reads it.
    if (duplicate_ || paused == _actualPauseStatus) return;
    _actualPauseStatus = paused;
    if (!s_activated) return;
    if (paused)
        AppEventsBinding::Get().PauseSession();
    else
        AppEventsBinding::Get().ResumeSession();
}

// After a false answer neither branch is taken and the event is dropped.
void AppEventsAPI::SendEvent(const std::string& eventName, const ObjectMap& data) {
    if (s_activated) {
        AppEventsBinding::Get().ReportEvent(eventName, data);
    } else if (!s_consent.has_value()) {
        s_waiting.push_back({eventName, data});
    }
}

void AppEventsAPI::SendBuffer() {
    if (s_activated) AppEventsBinding::Get().SendEventsBuffer();
}

}  // namespace Tarv

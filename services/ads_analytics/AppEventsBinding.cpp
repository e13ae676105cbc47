/*
 * Picks one of two static bindings by platform on the first Get and hands out a reference to it,
 * so callers need no platform checks of their own. The lock covers the choice, not the calls made
 * through the reference.
 */
#include "services/ads_analytics/AppEventsBinding.h"

#include <mutex>

#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "kits/app_events/AppEvents.h"

namespace Tarv {
namespace {

using Modules::General::Abstraction::ObjectMap;

class KitBinding final : public AppEventsBinding {
public:
    void Activate(const Kits::AppEvents::AppEventsConfig& config) override { Kits::AppEvents::AppEvents::Activate(config); }
    void ResumeSession() override { Kits::AppEvents::AppEvents::ResumeSession(); }
    void PauseSession() override { Kits::AppEvents::AppEvents::PauseSession(); }
    void ReportEvent(const std::string& name, const ObjectMap& parameters) override {
        Kits::AppEvents::AppEvents::ReportEvent(name, parameters);
    }
    void ReportErrorFromLog(const std::string& message, const std::string& stackTrace) override {
        Kits::AppEvents::AppEvents::ReportErrorFromLog(message, stackTrace);
    }
    void SendEventsBuffer() override { Kits::AppEvents::AppEvents::SendEventsBuffer(); }
};

// Off Android the back end still goes through its activation, and its later calls end here without
// effect.
class NoBinding final : public AppEventsBinding {
public:
    void Activate(const Kits::AppEvents::AppEventsConfig&) override {}
    void ResumeSession() override {}
    void PauseSession() override {}
    void ReportEvent(const std::string&, const ObjectMap&) override {}
    void ReportErrorFromLog(const std::string&, const std::string&) override {}
    void SendEventsBuffer() override {}
};

std::mutex s_syncRoot;
// Never freed, so a reference taken before a reset stays good.
KitBinding s_kitBinding;
NoBinding s_noBinding;
// Null until the first Get and again after Reset; read and written only under s_syncRoot.
AppEventsBinding* s_appEvents = nullptr;

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { AppEventsBinding::Reset(); });
    return true;
}();

}  // namespace

// The check and the choice share one lock, so two threads making the first call get the same
// binding.
AppEventsBinding& AppEventsBinding::Get() {
    (void)resetHooked;
    std::lock_guard lock(s_syncRoot);
    if (s_appEvents == nullptr) {
        if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
            s_appEvents = &s_kitBinding;
        else
            s_appEvents = &s_noBinding;
    }
    return *s_appEvents;
}

// Only the pointer is cleared. The bindings hold no state of their own, so the next Get may hand
// out the same object again.
void AppEventsBinding::Reset() {
    std::lock_guard lock(s_syncRoot);
    s_appEvents = nullptr;
}

}  // namespace Tarv

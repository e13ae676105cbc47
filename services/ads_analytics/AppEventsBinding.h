#pragma once

#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "kits/app_events/AppEventsConfig.h"

namespace Tarv {

// The app-events back end's road to the app-analytics kit: the kit itself on Android, a binding
// that does nothing elsewhere. Made on first use, under a lock; safe from any thread (the kit is).
class AppEventsBinding {
public:
    virtual ~AppEventsBinding() = default;

    static AppEventsBinding& Get();
    // Forgets the binding made, so the next Get chooses again (engine reset).
    static void Reset();

    virtual void Activate(const Kits::AppEvents::AppEventsConfig& config) = 0;
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
    virtual void ReportEvent(const std::string& name, const Modules::General::Abstraction::ObjectMap& parameters) = 0;
    virtual void ReportErrorFromLog(const std::string& message, const std::string& stackTrace) = 0;
    virtual void SendEventsBuffer() = 0;
};

}  // namespace Tarv

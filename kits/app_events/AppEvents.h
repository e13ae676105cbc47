#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "kits/app_events/AppEventsConfig.h"

namespace Kits::AppEvents {

// The app-analytics kit stand-in: activation with a configuration, the session's pause and
// resume, event reports (name and parameters as given), errors taken from the log and the send
// of the buffered events. Every call is a line of the outbox "app_events" (the key masked). A
// report before activation is kept all the same and counted by the simulator. Safe from any
// thread.
class AppEvents {
public:
    static void Activate(const AppEventsConfig& config);
    static bool IsActivated();
    static void ResumeSession();
    static void PauseSession();
    static void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters);
    static void ReportErrorFromLog(const std::string& message, const std::string& stackTrace);
    static void SendEventsBuffer();
};

}  // namespace Kits::AppEvents

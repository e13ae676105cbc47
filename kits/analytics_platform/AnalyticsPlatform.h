#pragma once

#include <string>
#include <vector>

#include "kits/analytics_platform/DependencyStatus.h"
#include "kits/analytics_platform/PlatformParameter.h"
#include "runtime/Task.h"

namespace Kits::AnalyticsPlatform {

// The analytics and crash-reporting kit stand-in: the dependency check (an already completed
// task of the simulator's status, Available by default, so a run does not hang on a thread's
// timing), the default app and its log level,
// analytics collection, events, user properties and id, screen views, and the crash reporter's
// custom keys, user id and exceptions. Every call is a line of the outbox "analytics_platform".
// Safe from any thread.
class AnalyticsPlatform {
public:
    static System::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static void TakeDefaultApp();
    static void SetLogLevelDebug();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<PlatformParameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& userId);
    static void LogScreenView(const std::string& parameterName, const std::string& value);

    static void SetCrashCustomKey(const std::string& key, const std::string& value);
    static void SetCrashUserId(const std::string& userId);
    static void LogCrashException(const std::string& message);
};

}  // namespace Kits::AnalyticsPlatform

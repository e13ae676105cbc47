#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Event.h"
#include "services/ads_analytics/IInsightModules.h"
#include "services/ads_analytics/QxInsightSettings.h"

namespace Modules::Insight {

// The analytics-platform wrapper: one module per feature of the kit (analytics, authentication,
// crash reports, database, the start-up check, remote configuration, installations), filled at
// first use; the features this game does not use answer neutral values. The privacy manager
// hands the player's consent first (SetUserConsent, a consent receiver); the analytics adapter
// then starts the modules (Initialize). Events logged before a consent value arrives wait in
// memory, in order, and leave with consent true; with consent false they are dropped and the
// kit's collection is off. Without consent Initialize starts nothing and answers false (an
// error in the log); it never ends the application.
//
// Start: with no settings or shouldSendGameAnalytics off the analytics module becomes
// InsightAnalyticsAttribution (user id and consent only). The modules start in groups of equal
// priority, highest first (the start-up check alone, then the six others); each group starts at
// once on the calling thread, and the next one continues on the main thread once every task of
// the group has finished. Then OnInitialize is raised (on the main thread).
//
// Threads: every operation is safe from any thread (the module map is locked; the adapter logs
// from a pool task); Initialize belongs on the main thread. Every engine reset (Player::Reset)
// forgets the modules and the consent.
class InsightManager {
public:
    static void SetUserConsent(bool isConsentAvailable);
    static bool IsConsentSpecified();
    // Answers whether the start began.
    static bool Initialize(std::shared_ptr<QxInsightSettings> settings);
    // The start-up check answered Available.
    static bool IsAvailable();
    static System::Event<>& OnInitialize();

    template <class T>
    static std::shared_ptr<T> GetModule() {
        return std::dynamic_pointer_cast<T>(Module(typeid(T)));
    }
    // Replaces the module registered under T (tests, and the start's analytics swap).
    template <class T>
    static void SetModule(std::shared_ptr<T> module) {
        PutModule(typeid(T), std::move(module));
    }

    static void LogEvent(const std::string& eventName, const General::Abstraction::ObjectMap& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetScreenName(const std::string& screenName, const std::string& screenClass);
    static void SetUserId(const std::string& userId);

    static float GetRemoteSettingsFloat(const std::string& key);
    static int GetRemoteSettingsInt(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);
    static bool IsLoggedIn();
    static void SignIn(const std::string& token, std::function<void(bool)> callback);
    static void SetUserData(const std::string& data, std::function<void(bool)> callback);
    static void GetUserData(std::function<void(std::string)> callback);
    static void SetCrashReportsUserMetadata(const std::string& key, const std::string& value);
    static void SetCrashReportsUserId(const std::string& userId);
    static void LogException(const std::exception_ptr& error);
    static void FetchInstanceId(std::function<void(std::string)> callback);

private:
    static std::shared_ptr<IInsightModule> Module(std::type_index key);
    static void PutModule(std::type_index key, std::shared_ptr<IInsightModule> module);
};

}  // namespace Modules::Insight

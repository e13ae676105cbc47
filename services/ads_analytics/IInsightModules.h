#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Event.h"
#include "runtime/Task.h"

namespace Modules::Insight {

class QxInsightSettings;

// The contracts of the analytics-platform wrapper's modules, one per feature of the kit. A
// module starts with Initialize, at its priority (higher first); the task completes when it has
// started.
class IInsightModule {
public:
    virtual ~IInsightModule() = default;
    virtual int InitializationPriority() const = 0;
    virtual System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) = 0;
};

class IInsightAnalytics : public virtual IInsightModule {
public:
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    // A null or empty map logs the event by name alone.
    virtual void LogEvent(const std::string& eventName, const General::Abstraction::ObjectMap& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetScreenName(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

class IInsightCrashReports : public virtual IInsightModule {
public:
    virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogException(const std::exception_ptr& error) = 0;
};

class IInsightAuthentication : public virtual IInsightModule {
public:
    virtual bool IsLoggedIn() const = 0;
    virtual void SignIn(const std::string& token, std::function<void(bool)> callback) = 0;
};

class IInsightDatabase : public virtual IInsightModule {
public:
    virtual void SetUserData(const std::string& data, std::function<void(bool)> callback) = 0;
    virtual void GetUserData(std::function<void(std::string)> callback) = 0;
};

class IInsightInstallations : public virtual IInsightModule {
public:
    virtual void FetchInstanceId(std::function<void(std::string)> callback) = 0;
};

class IInsightRemoteConfig : public virtual IInsightModule {
public:
    virtual System::Event<bool>& OnRemoteConfigFetch() = 0;
    virtual bool IsDataFetched() const = 0;
    virtual float GetRemoteSettingsFloat(const std::string& key) const = 0;
    virtual int GetRemoteSettingsInt(const std::string& key) const = 0;
    virtual bool GetRemoteSettingsBool(const std::string& key) const = 0;
    virtual std::string GetRemoteSettingsString(const std::string& key) const = 0;
};

// The start-up check of the kit's dependencies.
class IInsightInitialization : public virtual IInsightModule {};

}  // namespace Modules::Insight

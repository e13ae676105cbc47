/*
 * Lets callers use the authentication, database, installations and remote-config contracts without
 * checking whether a feature exists. Requests that take a callback are answered through it, so a
 * caller waiting for an answer is not left hanging. Plain getters return constants, and the
 * settings passed to Initialize are not used.
 */
#pragma once

#include "services/ads_analytics/IInsightModules.h"

namespace Modules::Insight {

// The modules of the kit's features this game does not use: each starts at once and answers the
// neutral value. Safe from any thread.

class InsightAuthenticationDummy : public IInsightAuthentication {
public:
    // The same priority in all four classes, so none asks to start ahead of another.
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    bool IsLoggedIn() const override { return false; }
    // Answers false.
    void SignIn(const std::string& token, std::function<void(bool)> callback) override;
};

// Nothing is stored: GetUserData answers an empty string even after a SetUserData call.
class InsightDatabaseDummy : public IInsightDatabase {
public:
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    // Answers false.
    void SetUserData(const std::string& data, std::function<void(bool)> callback) override;
    // Answers "".
    void GetUserData(std::function<void(std::string)> callback) override;
};

class InsightInstallationsDummy : public IInsightInstallations {
public:
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    // Answers "".
    void FetchInstanceId(std::function<void(std::string)> callback) override;
};

class InsightRemoteConfigDummy : public IInsightRemoteConfig {
public:
    int InitializationPriority() const override { return 0; }
    // Raises OnRemoteConfigFetch with false first.
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    System::Event<bool>& OnRemoteConfigFetch() override { return onFetch_; }
    bool IsDataFetched() const override { return false; }
    // The key is ignored, so a zero here says nothing about a setting; IsDataFetched tells a
    // caller that no values arrived.
    float GetRemoteSettingsFloat(const std::string&) const override { return 0.0f; }
    int GetRemoteSettingsInt(const std::string&) const override { return 0; }
    bool GetRemoteSettingsBool(const std::string&) const override { return false; }
    std::string GetRemoteSettingsString(const std::string&) const override { return {}; }

private:
    // The only state in these classes; subscribers get a reference to it, valid while this module
    // lives.
    System::Event<bool> onFetch_;
};

}  // namespace Modules::Insight

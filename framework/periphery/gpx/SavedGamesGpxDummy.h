#pragma once

#include <cstdint>
#include <string>

#include "framework/periphery/gpx/ISavedGamesGpx.h"

namespace Modules::Gpx {

// Cloud saves on a build for another store: never signed in, never loaded, no key; every getter
// answers the default it is given; the events keep their handlers and are never raised; every
// other operation does nothing.
class SavedGamesGpxDummy : public ISavedGamesGpx {
public:
    System::Event<bool>& OnProgressLoad() override { return onProgressLoad_; }
    System::Event<bool>& OnProgressSaved() override { return onProgressSaved_; }
    bool IsAuthenticated() override;
    bool IsLoaded() const override;
    void Initialize() override;
    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) override;
    void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) override;
    void SetDateTime(const std::string& key, System::DateTime value, bool shouldSaveImmediately) override;
    void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    System::DateTime GetDateTime(const std::string& key, System::DateTime defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

private:
    System::Event<bool> onProgressLoad_;
    System::Event<bool> onProgressSaved_;
};

}  // namespace Modules::Gpx

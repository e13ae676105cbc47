#pragma once

#include <cstdint>
#include <string>

#include "runtime/DateTime.h"
#include "runtime/Event.h"

namespace Modules::Gpx {

// Cloud saves of the games platform: the game's progress as a map from text keys to simple
// values, kept in memory, saved as one document and loaded back. A setter saves at once only
// when asked to; a getter answers the default for a key that is absent or holds a value of
// another kind. OnProgressLoad and OnProgressSaved tell each load and save answer; their
// handlers may be added and removed from any thread. Everything else on the main thread.
class ISavedGamesGpx {
public:
    virtual ~ISavedGamesGpx() = default;

    virtual System::Event<bool>& OnProgressLoad() = 0;
    virtual System::Event<bool>& OnProgressSaved() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Initialize() = 0;
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) = 0;
    virtual void SetDateTime(const std::string& key, System::DateTime value, bool shouldSaveImmediately) = 0;
    virtual void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual System::DateTime GetDateTime(const std::string& key, System::DateTime defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

}  // namespace Modules::Gpx

#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/java/JavaValue.h"
#include "framework/periphery/gpx/GameProgressValue.h"
#include "framework/periphery/gpx/ISavedGamesGpx.h"
#include "framework/periphery/gpx/NativeClassHandle.h"

namespace Modules::Gpx {

class ISocialGpx;

// Cloud saves over the native class "com.qxlibset.QxSocialGPX.QxSavedGamesGPX". The progress is
// saved as one JSON object of the map's keys and values (ordered as the map, dates as ISO 8601
// text in UTC); saves, loads and deletes reach the native side only while the player is signed in
// with the DriveAppFolder and GamesLite permissions, and Initialize signs the player in first
// when needed. The native side's answers are taken on its thread and handled on the main thread.
//
// No local progress is lost: a load answer replaces the map only when it reads as a JSON object
// (an empty, null or unreadable answer keeps it and tells OnProgressLoad false), and the keys set
// or deleted since the last save the native side took are laid over whatever a load brings, so a
// failed save's reload keeps them and the next Save sends them. IsLoaded is set after the
// handlers of OnProgressLoad(true) ran. A value the getter cannot convert is logged and answered
// with the default. Made as a shared object (GpxManager); main thread only, but for the events.
class SavedGamesGpx : public ISavedGamesGpx, public std::enable_shared_from_this<SavedGamesGpx> {
public:
    static constexpr const char* kNativeClass = "com.qxlibset.QxSocialGPX.QxSavedGamesGPX";

    // The native class as the saves reach it.
    class IAndroidJavaClass {
    public:
        virtual ~IAndroidJavaClass() = default;
        virtual void CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args) = 0;
    };
    // Calls the native class (threads other than the main one attached for the call).
    class ActualAndroidJavaClass : public IAndroidJavaClass {
    public:
        void CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args) override;

    private:
        NativeClassHandle handle_{kNativeClass};
    };
    // Off Android: does nothing.
    class DummyAndroidJavaClass : public IAndroidJavaClass {
    public:
        void CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args) override;
    };

    using Progress = nlohmann::ordered_map<std::string, GameProgressValue>;

    explicit SavedGamesGpx(std::shared_ptr<ISocialGpx> socialGpx);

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

    const Progress& gameProgress() const noexcept { return gameProgress_; }
    // The map as the saved document's text.
    std::string SerializeProgress() const;

private:
    struct UnsavedChange {
        std::optional<GameProgressValue> value;  // none: deleted
        std::uint64_t generation = 0;
    };

    IAndroidJavaClass& JavaClass();
    void Set(const std::string& key, GameProgressValue value, bool shouldSaveImmediately);
    template <class T, class Convert>
    T Get(const std::string& key, T defaultValue, Convert convert, const char* typeName) const;
    void OnSaved(bool success);
    void OnLoaded(const std::string& json);
    // The map a load answer holds, or none (logged when the answer is not an object's JSON).
    static std::optional<Progress> ReadProgress(const std::string& json);
    void LayUnsavedChangesOver(Progress& loaded) const;

    System::Event<bool> onProgressLoad_;
    System::Event<bool> onProgressSaved_;
    Progress gameProgress_;
    std::shared_ptr<ISocialGpx> socialGpx_;
    std::atomic<bool> isInitialized_{false};
    std::atomic<bool> isLoaded_{false};
    std::unique_ptr<IAndroidJavaClass> androidJavaClass_;
    // Changes since the last save the native side took, each with the generation it was made in.
    nlohmann::ordered_map<std::string, UnsavedChange> unsaved_;
    std::optional<std::uint64_t> clearedAt_;
    std::uint64_t generation_ = 0;
    // The generation each save sent and not yet answered was made at, oldest first.
    std::deque<std::uint64_t> savesInFlight_;
};

}  // namespace Modules::Gpx

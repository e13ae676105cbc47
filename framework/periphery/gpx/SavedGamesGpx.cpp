/*
 * Keeps the game progress as a map in memory and exchanges it as one JSON text with the native
 * saves class. Setters and deletes change the map at once and note the change in unsaved_ under a
 * rising generation number; Save sends the whole map and queues the generation it covers. OnSaved
 * uses that queue to drop the changes that arrived, and OnLoaded lays the remaining ones over the
 * loaded map before replacing the old one. Initialize has to finish with a signed-in player first,
 * since saves, loads and cloud deletes return silently until IsAuthenticated is true.
 */
#include "framework/periphery/gpx/SavedGamesGpx.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/periphery/gpx/ISocialGpx.h"
#include "framework/periphery/gpx/NativeAnswer.h"

namespace Modules::Gpx {

using Json = nlohmann::ordered_json;

void SavedGamesGpx::ActualAndroidJavaClass::CallStatic(const std::string& methodName,
                                                       const std::vector<Engine::JavaValue>& args) {
    handle_.CallStatic(methodName, args);
}

void SavedGamesGpx::DummyAndroidJavaClass::CallStatic(const std::string&, const std::vector<Engine::JavaValue>&) {}

SavedGamesGpx::SavedGamesGpx(std::shared_ptr<ISocialGpx> socialGpx) : socialGpx_(std::move(socialGpx)) {}

SavedGamesGpx::IAndroidJavaClass& SavedGamesGpx::JavaClass() {
    // The bridge is chosen by platform on first use and kept, so callers need no platform checks
    // of their own.
    if (!androidJavaClass_) {
        if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
            androidJavaClass_ = std::make_unique<ActualAndroidJavaClass>();
        else
            androidJavaClass_ = std::make_unique<DummyAndroidJavaClass>();
    }
    return *androidJavaClass_;
}

bool SavedGamesGpx::IsAuthenticated() {
    // The order matters: until Initialize has succeeded, no permission is asked of the social
    // platform. Both permissions are needed, and they are asked anew on each call, so the answer
    // can change between calls.
    return isInitialized_ && socialGpx_ && socialGpx_->HasPermission(GpxPermission::DriveAppFolder) &&
           socialGpx_->HasPermission(GpxPermission::GamesLite);
}

bool SavedGamesGpx::IsLoaded() const {
    return isLoaded_;
}

// Runs in up to two passes: with a player not yet signed in it starts the sign-in and returns, and
// a successful sign-in calls it again to register the callbacks. A failed sign-in leaves it
// uninitialized, and a later call may try again.
void SavedGamesGpx::Initialize() {
    if (isInitialized_) return;
    JavaClass().CallStatic("QxSavedGamesGPXInit", {});
    std::shared_ptr<Engine::ILocalUser> user = socialGpx_ ? socialGpx_->localUser() : nullptr;
    if (!user) {
        Engine::Debug::LogError("Gpx: the saved games have no player to sign in; they stay uninitialized.");
        return;
    }
    // The callbacks hold only a weak pointer, so they do not keep this object alive and do nothing
    // once it is gone. This needs the object to be owned by a shared_ptr; otherwise the pointer is
    // empty and every answer is dropped.
    std::weak_ptr<SavedGamesGpx> weak = weak_from_this();
    if (user->authenticated()) {
        CustomDebug::Log("SavedGamesGpx initialized.");
        isInitialized_ = true;
        // The order of the two callbacks is part of the call: first the save answer as a boolean,
        // then the load answer as JSON text.
        JavaClass().CallStatic("QxSavedGamesGPXSetCallbacks",
                               {AnswerOnMainThread<bool>([weak](bool success) {
                                    if (auto self = weak.lock()) self->OnSaved(success);
                                }),
                                AnswerOnMainThread<std::string>([weak](const std::string& json) {
                                    if (auto self = weak.lock()) self->OnLoaded(json);
                                })});
        return;
    }
    CustomDebug::Log("Try authenticate for initialize SavedGamesGpx");
    user->Authenticate(System::Action<bool>([weak](bool success) {
        if (!success) return;
        if (auto self = weak.lock()) self->Initialize();
    }));
}

void SavedGamesGpx::Set(const std::string& key, GameProgressValue value, bool shouldSaveImmediately) {
    // The value is copied here before the next line moves it into the map. A second change to a
    // key replaces the first with a higher generation, so an answer to an earlier save cannot
    // clear it.
    unsaved_[key] = UnsavedChange{value, ++generation_};
    gameProgress_[key] = std::move(value);
    // Without a signed-in player Save sends nothing, but the change stays in unsaved_ for a later
    // save.
    if (shouldSaveImmediately) Save();
}

void SavedGamesGpx::SetBool(const std::string& key, bool value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

void SavedGamesGpx::SetFloat(const std::string& key, float value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

void SavedGamesGpx::SetDouble(const std::string& key, double value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

void SavedGamesGpx::SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

void SavedGamesGpx::SetDateTime(const std::string& key, System::DateTime value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

void SavedGamesGpx::SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}

template <class T, class Convert>
T SavedGamesGpx::Get(const std::string& key, T defaultValue, Convert convert, const char* typeName) const {
    auto it = gameProgress_.find(key);
    if (it == gameProgress_.end()) return defaultValue;
    // Stored text is not converted for the other getters: they answer the default without logging,
    // unlike a failed conversion below.
    if constexpr (!std::is_same_v<T, std::string>) {
        if (GameProgress::IsText(it->second)) return defaultValue;
    }
    if (std::optional<T> converted = convert(it->second)) return *converted;
    Engine::Debug::LogError(fmt::format(
        "Gpx: the saved value of '{}' ({}) cannot be read as {}; the default is answered.", key,
        GameProgress::ToJson(it->second).dump(), typeName));
    return defaultValue;
}

bool SavedGamesGpx::GetBool(const std::string& key, bool defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToBool, "a boolean");
}

float SavedGamesGpx::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToFloat, "a float");
}

double SavedGamesGpx::GetDouble(const std::string& key, double defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToDouble, "a double");
}

std::int32_t SavedGamesGpx::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToInt32, "a 32-bit integer");
}

System::DateTime SavedGamesGpx::GetDateTime(const std::string& key, System::DateTime defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToDateTime, "a date");
}

std::string SavedGamesGpx::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue, GameProgress::ToText, "text");
}

bool SavedGamesGpx::HasKey(const std::string& key) const {
    return gameProgress_.find(key) != gameProgress_.end();
}

void SavedGamesGpx::DeleteKey(const std::string& key) {
    // Deleting an absent key makes no new generation and sends no save.
    if (gameProgress_.erase(key) == 0) return;
    // A change without a value records the deletion; without it, a later load holding the key
    // would bring it back.
    unsaved_[key] = UnsavedChange{std::nullopt, ++generation_};
    Save();
}

void SavedGamesGpx::DeleteAll() {
    if (gameProgress_.empty()) return;
    gameProgress_.clear();
    // Earlier changes can go, because clearedAt_ now empties whatever a load brings. Keys set
    // after this point are noted in unsaved_ again and survive that emptying.
    unsaved_.clear();
    clearedAt_ = ++generation_;
    Save();
}

std::string SavedGamesGpx::SerializeProgress() const {
    Json document = Json::object();
    for (const auto& [key, value] : gameProgress_) {
        Json json = GameProgress::ToJson(value);
        // A value held as Json may itself be null and passes quietly; for the other kinds a null
        // means the number was lost in conversion, which is worth a warning.
        if (json.is_null() && !std::holds_alternative<Json>(value))
            Engine::Debug::LogWarning(
                fmt::format("Gpx: the saved value of '{}' is not a number JSON can hold; it is saved as null.", key));
        document[key] = std::move(json);
    }
    return document.dump();
}

void SavedGamesGpx::Save() {
    if (!IsAuthenticated()) return;
    const std::string text = SerializeProgress();
    CustomDebug::Log("Save GameProgress " + text);
    JavaClass().CallStatic("QxSavedGamesGPXSaveGameProgress", {text});
    // The answer carries only success or failure, so this queue is what ties it to the changes the
    // save held. One entry is added per save sent, and OnSaved takes one off per answer.
    savesInFlight_.push_back(generation_);
}

void SavedGamesGpx::LoadGameProgress() {
    if (!IsAuthenticated()) return;
    CustomDebug::Log("Load GameProgress");
    JavaClass().CallStatic("QxSavedGamesGPXLoadGameProgress", {});
}

// Asks the native side to delete its copy only. The map and unsaved_ stay as they are, so a later
// Save sends the whole map again.
void SavedGamesGpx::DeleteGameProgress() {
    if (!IsAuthenticated()) return;
    CustomDebug::Log("Delete GameProgress");
    JavaClass().CallStatic("QxSavedGamesGPXDeleteGameProgress", {});
}

void SavedGamesGpx::OnSaved(bool success) {
    CustomDebug::Log(std::string("Gpx: game progress saved ") + (success ? "True" : "False"));
    std::uint64_t sent = 0;  // an answer no save is waiting for takes nothing off
    if (!savesInFlight_.empty()) {
        // Answers are matched to saves in the order sent, the oldest first.
        sent = savesInFlight_.front();
        savesInFlight_.pop_front();
    }
    if (success) {
        // Only changes the answered save contained are dropped. For example, a key set at
        // generation 1 and saved, then set again at generation 2 before the answer, has sent = 1
        // and 2 <= 1 fails, so the newer value stays unsaved.
        for (auto it = unsaved_.begin(); it != unsaved_.end();) {
            if (it->second.generation <= sent)
                it = unsaved_.erase(it);
            else
                ++it;
        }
        if (clearedAt_ && *clearedAt_ <= sent) clearedAt_.reset();
    } else {
        // After a failure unsaved_ is left whole, so the reload asked for here cannot overwrite
        // those changes. IsLoaded answers false until a load succeeds.
        isLoaded_ = false;
        LoadGameProgress();
    }
    onProgressSaved_.Raise(success);
}

std::optional<SavedGamesGpx::Progress> SavedGamesGpx::ReadProgress(const std::string& json) {
    if (json.empty()) return std::nullopt;
    Json document;
    try {
        document = Json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        Engine::Debug::LogError(
            fmt::format("Gpx: the saved game progress loaded is not JSON; the progress in memory is kept. {}", error.what()));
        return std::nullopt;
    }
    // The text null counts as no progress and is not logged, while another non-object such as [1]
    // is. An empty object {} passes and gives an empty map, which is a successful load.
    if (document.is_null()) return std::nullopt;
    if (!document.is_object()) {
        Engine::Debug::LogError(fmt::format(
            "Gpx: the saved game progress loaded is a JSON {}, not an object; the progress in memory is kept.",
            document.type_name()));
        return std::nullopt;
    }
    Progress progress;
    for (auto& [key, value] : document.items()) progress[key] = GameProgress::FromJson(value);
    return progress;
}

void SavedGamesGpx::LayUnsavedChangesOver(Progress& loaded) const {
    // The clearing comes first, so that keys set after DeleteAll are put back by the loop. With no
    // clearing, a loaded {a: 1, b: 2} with a set to 5 and b deleted becomes {a: 5}.
    if (clearedAt_) loaded.clear();
    for (const auto& [key, change] : unsaved_) {
        if (change.value)
            loaded[key] = *change.value;
        else
            loaded.erase(key);
    }
}

void SavedGamesGpx::OnLoaded(const std::string& json) {
    CustomDebug::Log("Gpx: json game progress loaded " + json);
    isLoaded_ = false;
    std::optional<Progress> loaded = ReadProgress(json);
    if (!loaded) {
        onProgressLoad_.Raise(false);
        return;
    }
    LayUnsavedChangesOver(*loaded);
    // The map is replaced before the event is raised, so handlers already read the merged
    // progress, though IsLoaded still answers false to them.
    gameProgress_ = std::move(*loaded);
    onProgressLoad_.Raise(true);
    isLoaded_ = true;
}

}  // namespace Modules::Gpx

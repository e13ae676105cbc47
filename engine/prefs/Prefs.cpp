/*
 * Forwards the static preference calls to one process-wide store, held in a shared_ptr that starts
 * as a MemoryPrefsStore. Reads, writes and Save go through Current, which copies the pointer under
 * a mutex; the store's own work runs after that mutex is released. Typed reads pass through GetAs,
 * which turns a missing key or another kind into the default.
 */
#include "engine/prefs/Prefs.h"

#include <mutex>
#include <utility>

#include "engine/prefs/MemoryPrefsStore.h"

namespace Engine {

namespace {

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IPrefsStore>& StoreSlot() {
    static std::shared_ptr<IPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    return store;
}

// The returned copy keeps the store alive for the caller's whole call, even if Install swaps the
// slot meanwhile.
std::shared_ptr<IPrefsStore> Current() {
    std::lock_guard lock(StoreMutex());
    return StoreSlot();
}

template <typename T>
T GetAs(std::string_view key, T defaultValue) {
    std::optional<PrefsValue> value = Current()->Get(key);
    if (value) {
        // Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) answers 1.5.
        if (T* typed = std::get_if<T>(&*value)) {
            return std::move(*typed);
        }
    }
    return defaultValue;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }

void Prefs::SetInt(std::string_view key, int value) { Current()->Set(key, PrefsValue(value)); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }

void Prefs::SetFloat(std::string_view key, float value) { Current()->Set(key, PrefsValue(value)); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Current()->Set(key, PrefsValue(std::string(value)));
}

bool Prefs::HasKey(std::string_view key) { return Current()->HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Current()->DeleteKey(key); }

void Prefs::DeleteAll() { Current()->DeleteAll(); }

bool Prefs::Save() { return Current()->Save(); }

// Values are not carried over and the old store is not saved here, so call Save first to keep
// unsaved writes.
void Prefs::Install(std::shared_ptr<IPrefsStore> store) {
    if (!store) {
        store = std::make_shared<MemoryPrefsStore>();
    }
    std::lock_guard lock(StoreMutex());
    StoreSlot() = std::move(store);
}

std::shared_ptr<IPrefsStore> Prefs::Store() { return Current(); }

}  // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefsStore.h"

namespace Engine {

// The engine's preferences store: int, float and string values by key. A key answers only in
// the kind it was last written as; asked as another kind (or missing) it answers the default.
// Writes stay in memory until Save. Safe to call from any thread.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // True when the store made its contents durable.
    static bool Save();

    // Replaces the back end; null installs a fresh in-memory store (the start-up default).
    static void Install(std::shared_ptr<IPrefsStore> store);
    static std::shared_ptr<IPrefsStore> Store();
};

}  // namespace Engine

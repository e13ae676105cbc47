#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "framework/core/json/Json.h"
#include "runtime/DateTime.h"

namespace Modules::General::HelperClasses {

// Typed access to the engine's preferences store. Booleans are the ints 1/0 (true only for 1),
// doubles "G17" text, dates the decimal text of their 64-bit binary form, objects JSON text;
// numbers are written in the invariant culture and text another culture wrote is still read.
// A write reaches storage at once only when asked; deletions always save. A stored date, double
// or object that cannot be read is logged, copied aside under key + ".corrupt", and answered
// with the default.
class CustomPrefs {
public:
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr System::DateTime DEFAULT_DATE_TIME = System::DateTime::MinValue();
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static void SetDateTime(std::string_view key, System::DateTime value, bool isSaveImmediately = false);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);

    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key, int defaultValue = DEFAULT_INT_VALUE);
    static float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);
    static double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);
    static System::DateTime GetDateTime(std::string_view key, System::DateTime defaultValue = DEFAULT_DATE_TIME);
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);

    // JSON text of the value; a null value (empty pointer or optional) is stored as the empty text.
    template <class T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
        std::string text;
        if constexpr (IsNlohmann<T>) {
            if (!value.is_null()) text = value.dump();
        } else if (!Jotter::detail::IsNullValue(value)) {
            text = Jotter::Json::Serialize(value);
        }
        SetString(key, text, saveImmediately);
    }

    // The stored JSON read into T; the default for a missing key or the empty text.
    template <class T>
    static T GetObjectValue(std::string_view key, T defaultValue) {
        const std::string text = GetString(key);
        if (text.empty()) return defaultValue;
        if constexpr (IsNlohmann<T>) {
            try {
                return T::parse(text);
            } catch (const std::exception& e) {
                Corrupt(key, text, e.what());
                return defaultValue;
            }
        } else {
            T value = defaultValue;
            std::string error;
            bool read = false;
            if (Jotter::Json::TryDeserialize(text, value, &error, false, &read)) return value;
            if (read) {
                // readable with small problems (a field of another type): keep what was read
                WarnPartial(key, error);
                return value;
            }
            Corrupt(key, text, error.empty() ? std::string("no value") : error);
            return defaultValue;
        }
    }

    // Enumerations are stored as their number.
    template <class E>
        requires std::is_enum_v<E>
    static void SetEnumValue(std::string_view key, E value, bool isSaveImmediately = false) {
        SetInt(key, static_cast<int>(value), isSaveImmediately);
    }
    template <class E>
        requires std::is_enum_v<E>
    static E GetEnumValue(std::string_view key, E defaultValue) {
        return static_cast<E>(GetInt(key, static_cast<int>(defaultValue)));
    }

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    template <class T>
    static constexpr bool IsNlohmann = std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

    static void Corrupt(std::string_view key, const std::string& text, const std::string& reason);
    static void WarnPartial(std::string_view key, const std::string& reason);
};

}  // namespace Modules::General::HelperClasses

/*
 * Turns typed values into the ints, floats and strings that Engine::Prefs holds, and back.
 * Booleans travel through SetInt and GetInt, doubles and dates through SetString and GetString, so
 * the choice to save at once is made in one helper. The readers of doubles and dates take empty
 * text as missing; text they cannot parse goes to Corrupt before the default is returned.
 */
#include "framework/core/prefs/CustomPrefs.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "runtime/Exceptions.h"
#include "runtime/Number.h"

namespace Modules::General::HelperClasses {

namespace {

void SaveWhenAsked(bool isSaveImmediately) {
    if (isSaveImmediately) Engine::Prefs::Save();
}

}  // namespace

void CustomPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Engine::Prefs::SetInt(key, value);
    SaveWhenAsked(isSaveImmediately);
}

void CustomPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Engine::Prefs::SetFloat(key, value);
    SaveWhenAsked(isSaveImmediately);
}

void CustomPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough for a finite double to read back unchanged: 0.1 is
    // stored as 0.10000000000000001.
    SetString(key, System::Number::ToString(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

void CustomPrefs::SetDateTime(std::string_view key, System::DateTime value, bool isSaveImmediately) {
    SetString(key, System::Number::ToString(static_cast<long long>(value.ToBinary())), isSaveImmediately);
}

void CustomPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Engine::Prefs::SetString(key, value);
    SaveWhenAsked(isSaveImmediately);
}

bool CustomPrefs::GetBool(std::string_view key) { return GetBool(key, false); }

bool CustomPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default counts only for a missing key. With 2 stored and a default of true, GetInt gives
    // 2, which is not 1, so the answer is false.
    return Engine::Prefs::GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

int CustomPrefs::GetInt(std::string_view key, int defaultValue) { return Engine::Prefs::GetInt(key, defaultValue); }

float CustomPrefs::GetFloat(std::string_view key, float defaultValue) { return Engine::Prefs::GetFloat(key, defaultValue); }

double CustomPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    double value = 0;
    // The lenient parse sees only text the strict one refused, so a well-formed number is never
    // read by the looser rules.
    if (System::Number::TryParseDouble(text, value) || System::Number::TryParseDoubleLenient(text, value)) return value;
    Corrupt(key, text, "not a number");
    return defaultValue;
}

System::DateTime CustomPrefs::GetDateTime(std::string_view key, System::DateTime defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    long long binary = 0;
    if (!System::Number::TryParse(text, binary) && !System::Number::TryParseLenient(text, binary)) {
        Corrupt(key, text, "not a 64-bit integer");
        return defaultValue;
    }
    // Text can be a valid 64-bit integer and still not be a date; FromBinary then throws, and the
    // value is treated like unparsable text.
    try {
        return System::DateTime::FromBinary(binary);
    } catch (const System::Exception& e) {
        Corrupt(key, text, e.Message());
        return defaultValue;
    }
}

std::string CustomPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::Prefs::GetString(key, defaultValue);
}

bool CustomPrefs::HasKey(std::string_view key) { return Engine::Prefs::HasKey(key); }

void CustomPrefs::DeleteKey(std::string_view key) {
    Engine::Prefs::DeleteKey(key);
    // Save takes no key, so earlier writes that were not yet saved go to storage along with the
    // deletion.
    Engine::Prefs::Save();
}

void CustomPrefs::DeleteAll() {
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
}

void CustomPrefs::Save() { Engine::Prefs::Save(); }

void CustomPrefs::Corrupt(std::string_view key, const std::string& text, const std::string& reason) {
    const std::string aside = std::string(key) + ".corrupt";
    Engine::Debug::LogError(fmt::format("CustomPrefs: the value under \"{}\" cannot be read ({}); it is kept under \"{}\" and the default is used",
                                        key, reason, aside));
    // The bad value stays under its own key, so each read comes here again; the comparison avoids
    // writing the same copy every time. A different bad text later replaces the copy.
    if (Engine::Prefs::GetString(aside) != text) Engine::Prefs::SetString(aside, text);
}

void CustomPrefs::WarnPartial(std::string_view key, const std::string& reason) {
    Engine::Debug::LogWarning(fmt::format("CustomPrefs: the value under \"{}\" was read in part ({})", key, reason));
}

}  // namespace Modules::General::HelperClasses

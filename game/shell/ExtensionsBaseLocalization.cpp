/*
 * Finds translated text through the component base's localizer and converts between engine
 * languages and export codes. Both directions of the conversion scan one table first and fall back
 * on the engine's language names, compared in lower case.
 */
#include "game/shell/ExtensionsBaseLocalization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "game/shell/ComponentBase.h"
#include "game/shell/ILocalization.h"

namespace Tarv::ExtensionsBase {

namespace {

using Engine::SystemLanguage;

// A new row needs the array size raised with it, as more rows than the size do not compile.
// Through the last two rows, Unknown is written as "PT-BR" and Catalan as "ES-LATAM".
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 14> kCodes{{
    {SystemLanguage::English, "EN"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JA"},
    {SystemLanguage::Korean, "KO"},
    {SystemLanguage::Portuguese, "PT-EU"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::Spanish, "ES-EU"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::ChineseSimplified, "ZN"},
    // Brazilian Portuguese and Latin-American Spanish have no value of their own.
    {SystemLanguage::Unknown, "PT-BR"},
    {SystemLanguage::Catalan, "ES-LATAM"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

ILocalization* Localization() {
    return ComponentBase::Localizator();
}

std::string Translate(const std::string& key) {
    ILocalization* localization = Localization();
    if (localization == nullptr) return key;
    std::string value;
    // The first hit wins, so a plain entry "title" hides "title.1".
    if (localization->TryLocalize(key, value)) return value;
    if (localization->TryLocalize(key + "." + std::to_string(TranslateIndex), value)) return value;
    if (localization->TryLocalize(key + ".1", value)) return value;
    return key;
}

std::string ToSmall(SystemLanguage language) {
    for (const auto& [value, code] : kCodes)
        if (value == language) return std::string(code);
    return Lower(Engine::ToString(language));
}

// `language` is written only on success, so the caller's earlier value survives a failure.
bool TryToLanguage(const std::string& code, SystemLanguage& language) {
    for (const auto& [value, known] : kCodes) {
        if (known == code) {
            language = value;
            return true;
        }
    }
    // Table codes need the exact letter case: "fr" misses "FR" and is then compared with whole
    // names, while "FRENCH" finds French here.
    std::string wanted = Lower(code);
    // Candidates run from 0 up to Unknown, so a language numbered above Unknown would not be
    // found.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto candidate = static_cast<SystemLanguage>(i);
        if (Lower(Engine::ToString(candidate)) == wanted) {
            language = candidate;
            return true;
        }
    }
    return false;
}

SystemLanguage ToLanguage(const std::string& code) {
    SystemLanguage language = SystemLanguage::English;
    return TryToLanguage(code, language) ? language : SystemLanguage::English;
}

}  // namespace Tarv::ExtensionsBase

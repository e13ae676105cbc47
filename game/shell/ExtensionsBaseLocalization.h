#pragma once

#include <string>

#include "engine/app/SystemLanguage.h"

namespace Tarv {
class ILocalization;

namespace ExtensionsBase {

// The key variant Translate tries second (key + "." + this); 1 for the whole run.
inline constexpr int TranslateIndex = 1;

// The text of `key` in the current language: the key itself, then the key + ".1", each through
// the localization static; without a localization static, or with neither found, the key itself.
// Main thread only.
std::string Translate(const std::string& key);
// The localization static, or none.
ILocalization* Localization();

// The export format's language code: "EN", "FR", ... (see the table in the .cpp), else the
// language's name in lower case. Any thread.
std::string ToSmall(Engine::SystemLanguage language);
// Back from a code: an exact code of the table, else a language name ignoring case; none for a
// code that names no language.
bool TryToLanguage(const std::string& code, Engine::SystemLanguage& language);
// As TryToLanguage, English when the code names no language.
Engine::SystemLanguage ToLanguage(const std::string& code);

}  // namespace ExtensionsBase
}  // namespace Tarv

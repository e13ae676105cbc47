/*
 * Picks the language that follows the current one in the available list, starting over at the end,
 * and sets it on the localization.
 */
#include "game/metagame/LanguageStep.h"

#include <algorithm>

#include "game/shell/ILocalization.h"

namespace Code {

std::optional<Engine::SystemLanguage> LanguageStep::Next(
    Engine::SystemLanguage current, const std::vector<Engine::SystemLanguage>& available) {
    if (available.empty()) return std::nullopt;
    auto found = std::find(available.begin(), available.end(), current);
    // A list with a single language yields that language again, so Apply then sets the one already
    // in use.
    if (found == available.end() || std::next(found) == available.end()) return available.front();
    return *std::next(found);
}

void LanguageStep::Apply(Tarv::ILocalization* localization) {
    if (localization == nullptr) return;
    if (auto next = Next(localization->CurrentLanguage(), localization->GetAvailableLanguages()))
        localization->SetSystemLanguage(*next);
}

}  // namespace Code

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"

namespace Tarv {

// One authored localization key: its texts by export code ("EN", "FR", ...).
struct LocalizationEntryData {
    std::string key;
    std::map<std::string, std::string> texts;
};
CREAMLINE_SETTINGS_RECORD(LocalizationEntryData, key, texts)

// The authored values of the localization static's template, read from the settings asset at the
// template's own path; languages by their names ("English", "French", ...).
struct LocalizationTemplateData {
    std::string editorLanguage = "Russian";
    std::vector<std::string> availableLanguages;
    std::vector<std::string> displayLanguages;
    std::vector<LocalizationEntryData> items;
};
CREAMLINE_SETTINGS_RECORD(LocalizationTemplateData, editorLanguage, availableLanguages, displayLanguages,
                          items)

}  // namespace Tarv

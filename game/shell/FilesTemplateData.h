#pragma once

#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "game/shell/FileSettings.h"

namespace Tarv {

// The authored values of the file store's template: which file each type is, extra log lines,
// and the folder under the persistent-data folder. Read from the settings asset at the
// template's own path.
struct FilesTemplateData {
    std::vector<FileSettings> settings;
    bool debug = false;
    std::string subFolder = "/Saves/";
};
CREAMLINE_SETTINGS_RECORD(FilesTemplateData, settings, debug, subFolder)

}  // namespace Tarv

/*
 * Gives the FileType members their names in two separate lists, the switch for log texts and the
 * runtime type description, so a new member has to be added to both.
 */
#include "game/shell/FileType.h"

namespace Tarv {

const char* ToString(FileType type) {
    switch (type) {
        case FileType::None:
            return "None";
        case FileType::Profile:
            return "Profile";
        case FileType::Localization:
            return "Localization";
        case FileType::Debug:
            return "Debug";
    }
    return "Unknown";
}

}  // namespace Tarv

CREAMLINE_TYPE(Tarv::FileType, "Tarv.FileType") {
    b.Value("None", Tarv::FileType::None)
        .Value("Profile", Tarv::FileType::Profile)
        .Value("Localization", Tarv::FileType::Localization)
        .Value("Debug", Tarv::FileType::Debug);
}

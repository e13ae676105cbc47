/*
 * Gives each MusicCategory value its text twice, once for C++ callers and once in the runtime type
 * description, so a new value has to be added to both lists.
 */
#include "framework/sound/MusicCategory.h"

namespace Modules::Sound {

const char* ToString(MusicCategory category) {
    switch (category) {
        case MusicCategory::None:
            return "None";
        case MusicCategory::UI:
            return "UI";
        case MusicCategory::InGame:
            return "InGame";
        case MusicCategory::Music:
            return "Music";
    }
    // Reached by a number outside the enum, such as a cast from 7.
    return "Unknown";
}

}  // namespace Modules::Sound

CREAMLINE_TYPE(Modules::Sound::MusicCategory, "Modules.Sound.MusicCategory") {
    b.Value("None", Modules::Sound::MusicCategory::None)
        .Value("UI", Modules::Sound::MusicCategory::UI)
        .Value("InGame", Modules::Sound::MusicCategory::InGame)
        .Value("Music", Modules::Sound::MusicCategory::Music);
}

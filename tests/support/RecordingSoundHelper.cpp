/*
 * Notes each sound request as text and then runs the real SoundHelper method, so its return values
 * and state changes stay in effect. Noting first means that a request the base makes through
 * another overridden method appears after the one that caused it.
 */
#include "tests/support/RecordingSoundHelper.h"

#include <fmt/format.h>

namespace Testing {

std::optional<System::Guid> RecordingSoundHelper::PlaySound(const std::string& soundId, bool isLooping) {
    requests.push_back("sound " + soundId + (isLooping ? " looping" : ""));
    return SoundHelper::PlaySound(soundId, isLooping);
}

void RecordingSoundHelper::PlayMusic(const std::string& musicId) {
    requests.push_back("music " + musicId);
    SoundHelper::PlayMusic(musicId);
}

void RecordingSoundHelper::StopMusic() {
    requests.push_back("stop music");
    SoundHelper::StopMusic();
}

void RecordingSoundHelper::StopSound(std::optional<System::Guid> soundGuid) {
    // The Guid isn't written down, so stopping a given sound and passing no Guid look the same.
    requests.push_back("stop sound");
    SoundHelper::StopSound(soundGuid);
}

void RecordingSoundHelper::FadeOutCurrentlyPlayingMusic(float duration) {
    // fmt writes the shortest exact form: 0.5f gives "fade 0.5".
    requests.push_back(fmt::format("fade {}", duration));
    SoundHelper::FadeOutCurrentlyPlayingMusic(duration);
}

}  // namespace Testing

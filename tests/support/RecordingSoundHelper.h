#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/shell/SoundHelper.h"

namespace Testing {

// The sound facade for tests: no sound manager, every request recorded ("sound <id>",
// "sound <id> looping", "music <id>", "stop music", "stop sound", "fade <seconds>"); sounds answer
// the empty Guid while the toggle is on, as the facade does without a manager.
class RecordingSoundHelper : public Code::SoundHelper {
public:
    RecordingSoundHelper() = default;

    std::optional<System::Guid> PlaySound(const std::string& soundId, bool isLooping) override;
    void PlayMusic(const std::string& musicId) override;
    void StopMusic() override;
    void StopSound(std::optional<System::Guid> soundGuid) override;
    void FadeOutCurrentlyPlayingMusic(float duration) override;

    std::vector<std::string> requests;
};

}  // namespace Testing

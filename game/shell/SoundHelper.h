#pragma once

#include <optional>
#include <string>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "runtime/Guid.h"

namespace Code {

// The game's sound facade (Env.Sound), made by Env.PostInitialize once the start-up queue has
// completed. Sounds and music are named by their catalogue keys; a playback is a Guid (no value
// while the sounds toggle is off; the empty Guid when nothing played). This form has no sound
// manager behind it: it keeps the two toggles and plays nothing (every playback answered is the
// empty Guid). The toggles are the preferences bools "sound" and "MusicButtonState" (default
// true), written without forcing storage. Main thread only.
class SoundHelper {
public:
    // Makes the sound manager from `soundManager` (none: no manager) and reads the sounds toggle.
    explicit SoundHelper(const Engine::AssetRef<Engine::Template>& soundManager);
    virtual ~SoundHelper() = default;
    SoundHelper(const SoundHelper&) = delete;
    SoundHelper& operator=(const SoundHelper&) = delete;

    virtual std::optional<System::Guid> PlaySound(const std::string& soundId, bool isLooping);
    virtual void PlayMusic(const std::string& musicId);
    virtual void StopMusic();
    virtual void StopSound(std::optional<System::Guid> soundGuid);
    virtual bool IsPlaybackActive(System::Guid guid);
    virtual void FadeOutCurrentlyPlayingMusic(float duration);

    bool IsSoundEnabled() const { return isSoundEnabled_; }
    // Writes "sound" when the value changes.
    void IsSoundEnabled(bool value);
    // Sounds off for the rest of the run, the stored toggle left as it is.
    void MuteSoundsWithoutStoring();
    bool isMusicEnabled() const;
    void isMusicEnabled(bool value);

protected:
    // No manager, sounds on, nothing read from the store (doubles).
    SoundHelper() : isSoundEnabled_(true) {}

private:
    bool isSoundEnabled_ = false;
    std::optional<System::Guid> currentlyPlayingMusic_;
};

}  // namespace Code

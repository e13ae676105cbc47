#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "runtime/Guid.h"

namespace Modules::Sound {
class SoundManager;
}

namespace Code {

class SoundAdMute;

// The game's sound facade (Env.Sound), made by Env.PostInitialize once the start-up queue has
// completed: the one door to the sound module's manager. Sounds and music are named by the keys
// of AudioKeys; a playback is a Guid (no value while the sounds toggle is off; the empty Guid
// when the manager played nothing). The game's two toggles are the preferences bools "sound"
// (read once, held in memory) and "MusicButtonState" (read on every use), default true, written
// without forcing storage; they act on later requests only. The module's own toggles are left
// alone.
//
// The manager is made from the template given (kept across loads), or the one alive already is
// used, so a soft restart makes no second one. While a rewarded video or an interstitial is on
// screen, music and sounds are muted (SoundAdMute); the subscription to the advertising manager
// ends with the facade. Main thread only.
class SoundHelper {
public:
    // Makes (or finds) the sound manager, reads the sounds toggle and watches full-screen ads.
    explicit SoundHelper(const Engine::AssetRef<Engine::Template>& soundManager);
    virtual ~SoundHelper();
    SoundHelper(const SoundHelper&) = delete;
    SoundHelper& operator=(const SoundHelper&) = delete;

    // Plays the key (never past the pool's limit) while sounds are on.
    virtual std::optional<System::Guid> PlaySound(const std::string& soundId, bool isLooping);
    // While music is on: the key as looping music (any music before stops) becomes the current
    // music. With music off nothing changes.
    virtual void PlayMusic(const std::string& musicId);
    // Stops every music playback and forgets the current music.
    virtual void StopMusic();
    // Stops a live playback; the current music's Guid is forgotten even when it had ended.
    virtual void StopSound(std::optional<System::Guid> soundGuid);
    virtual bool IsPlaybackActive(System::Guid guid);
    // Fades the current music to silence over real time; it keeps playing and stays current.
    virtual void FadeOutCurrentlyPlayingMusic(float duration);
    // Whether the sound manager exists (none is made).
    static bool InstanceIfExist();

    bool IsSoundEnabled() const { return isSoundEnabled_; }
    // Writes "sound" when the value changes.
    void IsSoundEnabled(bool value);
    // Sounds off for the rest of the run, the stored toggle left as it is.
    void MuteSoundsWithoutStoring();
    bool isMusicEnabled() const;
    void isMusicEnabled(bool value);

    // The music last started through the facade, if any.
    const std::optional<System::Guid>& CurrentlyPlayingMusic() const { return currentlyPlayingMusic_; }

protected:
    // No manager (requests reach none), sounds on, nothing read from the store (doubles).
    SoundHelper() : isSoundEnabled_(true) {}

private:
    // The live sound manager; none for doubles.
    Modules::Sound::SoundManager* Manager() const;

    bool isSoundEnabled_ = false;
    bool usesManager_ = false;
    std::optional<System::Guid> currentlyPlayingMusic_;
    std::shared_ptr<SoundAdMute> adMute_;
};

}  // namespace Code

/*
 * Gates playback requests on two toggles and otherwise only tracks state. The sounds toggle is
 * cached in a member when the object is made, while the music toggle is read from the preferences
 * at each query, so a change stored elsewhere counts at once. Started music is remembered as the
 * empty Guid until StopMusic() or a StopSound() with an equal Guid forgets it.
 */
#include "game/shell/SoundHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/prefs/CustomPrefs.h"

namespace Code {

namespace {
using Modules::General::HelperClasses::CustomPrefs;
constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "MusicButtonState";
}  // namespace

SoundHelper::SoundHelper(const Engine::AssetRef<Engine::Template>& soundManager) {
    if (std::shared_ptr<Engine::Template> made = soundManager.Get()) {
        if (Engine::GameObject* manager = Engine::Object::Instantiate(*made)) Engine::Object::DontDestroyOnLoad(manager);
    }
    // The member starts false, so a stored or defaulted true counts as a change and is written
    // back, while a stored false returns early.
    IsSoundEnabled(CustomPrefs::GetBool(kSoundKey, true));
}

std::optional<System::Guid> SoundHelper::PlaySound(const std::string& soundId, bool isLooping) {
    (void)soundId;
    (void)isLooping;
    if (!isSoundEnabled_) return std::nullopt;
    return System::Guid::Empty();
}

void SoundHelper::PlayMusic(const std::string& musicId) {
    (void)musicId;
    if (!isMusicEnabled()) return;
    currentlyPlayingMusic_ = System::Guid::Empty();
}

void SoundHelper::StopMusic() {
    currentlyPlayingMusic_.reset();
}

void SoundHelper::StopSound(std::optional<System::Guid> soundGuid) {
    if (!soundGuid) return;
    if (currentlyPlayingMusic_ == soundGuid) currentlyPlayingMusic_.reset();
}

bool SoundHelper::IsPlaybackActive(System::Guid guid) {
    (void)guid;
    return false;
}

void SoundHelper::FadeOutCurrentlyPlayingMusic(float duration) {
    (void)duration;
}

void SoundHelper::IsSoundEnabled(bool value) {
    if (value == isSoundEnabled_) return;
    isSoundEnabled_ = value;
    CustomPrefs::SetBool(kSoundKey, value);
}

void SoundHelper::MuteSoundsWithoutStoring() {
    // Assigned directly, because the setter would write false to the preferences.
    isSoundEnabled_ = false;
}

bool SoundHelper::isMusicEnabled() const {
    return CustomPrefs::GetBool(kMusicKey, true);
}

void SoundHelper::isMusicEnabled(bool value) {
    CustomPrefs::SetBool(kMusicKey, value);
}

}  // namespace Code

#include "game/shell/SoundHelper.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/SoundAdMute.h"

namespace Code {

namespace {

using Modules::General::HelperClasses::CustomPrefs;
using Modules::Sound::SoundManager;

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "MusicButtonState";

}  // namespace

SoundHelper::SoundHelper(const Engine::AssetRef<Engine::Template>& soundManager) : usesManager_(true) {
    if (!SoundManager::InstanceIfExist()) {
        if (!soundManager.IsSet()) {
            Engine::Debug::LogWarning("SoundHelper: no sound-manager template is configured; the game plays no sound");
        } else {
            std::shared_ptr<Engine::Template> made = soundManager.Get();
            Engine::GameObject* manager = made ? Engine::Object::Instantiate(*made) : nullptr;
            if (manager) Engine::Object::DontDestroyOnLoad(manager);
            if (!manager || !manager->GetComponent<SoundManager>())
                Engine::Debug::LogError(fmt::format(
                    "SoundHelper: no sound manager from the template '{}'; the game plays no sound", soundManager.Path()));
        }
    }
    IsSoundEnabled(CustomPrefs::GetBool(kSoundKey, true));
    adMute_ = SoundAdMute::Create();
}

SoundHelper::~SoundHelper() = default;

bool SoundHelper::InstanceIfExist() {
    return SoundManager::InstanceIfExist() != nullptr;
}

SoundManager* SoundHelper::Manager() const {
    return usesManager_ ? SoundManager::InstanceIfExist() : nullptr;
}

std::optional<System::Guid> SoundHelper::PlaySound(const std::string& soundId, bool isLooping) {
    if (!isSoundEnabled_) return std::nullopt;
    SoundManager* manager = Manager();
    return manager ? manager->PlaySound(soundId, isLooping, false) : System::Guid::Empty();
}

void SoundHelper::PlayMusic(const std::string& musicId) {
    if (!isMusicEnabled()) return;
    SoundManager* manager = Manager();
    currentlyPlayingMusic_ = manager ? manager->PlayMusic(musicId, true) : System::Guid::Empty();
}

void SoundHelper::StopMusic() {
    if (SoundManager* manager = Manager()) manager->StopMusic();
    currentlyPlayingMusic_.reset();
}

void SoundHelper::StopSound(std::optional<System::Guid> soundGuid) {
    if (!soundGuid) return;
    SoundManager* manager = Manager();
    if (manager && manager->IsPlaybackActive(*soundGuid)) manager->StopSound(*soundGuid);
    if (currentlyPlayingMusic_ == soundGuid) currentlyPlayingMusic_.reset();
}

bool SoundHelper::IsPlaybackActive(System::Guid guid) {
    SoundManager* manager = Manager();
    return manager && manager->IsPlaybackActive(guid);
}

void SoundHelper::FadeOutCurrentlyPlayingMusic(float duration) {
    if (!currentlyPlayingMusic_) return;
    SoundManager* manager = Manager();
    if (manager && manager->IsPlaybackActive(*currentlyPlayingMusic_))
        manager->FadeOutSoundByGuid(*currentlyPlayingMusic_, duration);
}

void SoundHelper::IsSoundEnabled(bool value) {
    if (value == isSoundEnabled_) return;
    isSoundEnabled_ = value;
    CustomPrefs::SetBool(kSoundKey, value);
}

void SoundHelper::MuteSoundsWithoutStoring() {
    isSoundEnabled_ = false;
}

bool SoundHelper::isMusicEnabled() const {
    return CustomPrefs::GetBool(kMusicKey, true);
}

void SoundHelper::isMusicEnabled(bool value) {
    CustomPrefs::SetBool(kMusicKey, value);
}

}  // namespace Code

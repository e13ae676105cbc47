#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/singletons/SingletonBehaviour.h"
#include "framework/sound/ISoundSourceContainer.h"
#include "framework/sound/LinksDictionary.h"
#include "framework/sound/MusicCategory.h"
#include "framework/sound/PlaybackGuidHash.h"
#include "framework/sound/PlaySoundData.h"
#include "framework/sound/SoundConfig.h"
#include "framework/sound/SoundConfigInfo.h"
#include "framework/sound/SoundContainerByCategory.h"
#include "framework/sound/SoundsSourceController.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// The sound module: one scene singleton, made from the sound-manager template and kept across
// loads, that plays sounds and music by catalogue key and tracks every playback by Guid. The
// catalogue maps each category's keys to sound templates by asset link (filled at creation from
// `containers`, the first link of a name winning); lookups are cached, misses too, and a miss is
// written once to the engine's log. Music plays on musicController, everything else on
// soundController.
//
// Toggles: enabled, muted and paused for music and for sounds, persisted with an immediate save.
// The stored paused toggles apply to their categories at creation. The muted toggles and the
// temporary mute (MuteMusic, MuteSounds, used around full-screen ads) are kept apart: a category
// is silent while either holds, so lifting one never unmutes what the other muted. Muting sets
// running playbacks to 0 and back to their recorded initial volume, and new playbacks start
// silent. StopSound tolerates the pool's nested call for the same Guid. Main thread only.
class SoundManager : public General::SingletonBehaviour<SoundManager> {
public:
    static constexpr const char* MUSIC_KEY = "music_key";
    static constexpr const char* MUSIC_MUTED_KEY = "music_muted_key";
    static constexpr const char* MUSIC_PAUSED_KEY = "music_paused_key";
    static constexpr const char* SOUNDS_KEY = "sounds_key";
    static constexpr const char* SOUNDS_MUTED_KEY = "sounds_muted_key";
    static constexpr const char* SOUNDS_PAUSED_KEY = "sounds_paused_key";

    // Authored.
    Engine::Ref<SoundsSourceController> musicController;
    Engine::Ref<SoundsSourceController> soundController;
    std::vector<SoundContainerByCategory> containers;

    // The empty Guid means nothing plays. PlayMusic stops every music playback first and plays
    // only while music is enabled; PlaySound and PlayOneShot play only while sounds are enabled
    // and the key is not blank.
    System::Guid PlayMusic(const std::string& key, bool isLooping);
    System::Guid PlaySound(const std::string& key, bool isLooping, bool ignoreSourcesLimit);
    System::Guid PlayOneShot(const std::string& key, float volume);
    void StopMusic();
    void StopSound(const System::Guid& guid);
    // Temporary mute, not persisted; only while that family is enabled.
    void MuteMusic(bool isMuted);
    void MuteSounds(bool isMuted);
    void PlayPauseSound(const System::Guid& guid, bool isPause);
    // The playback's source volume at once; its recorded initial volume stays.
    void SetSoundVolume(const System::Guid& guid, float volume);
    bool IsPlaybackActive(const System::Guid& guid) const;

    void RunActionForSoundByGuid(const System::Guid& guid, ISoundSourceContainer::SourceAction action, float duration,
                                 ISoundSourceContainer::PlaybackCallback callback = {});
    void ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                              ISoundSourceContainer::PlaybackCallback callback = {});
    void FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                           ISoundSourceContainer::PlaybackCallback callback = {});
    // The playback keeps running at volume 0.
    void FadeOutSoundByGuid(const System::Guid& guid, float duration,
                            ISoundSourceContainer::PlaybackCallback callback = {});
    IAudioSourceWrapper* GetSourceByPlaybackGuid(const System::Guid& guid) const;

    // Live playbacks of a category or key, in start order.
    std::vector<System::Guid> ActiveSoundsGuidsByCategory(MusicCategory category) const;
    std::vector<System::Guid> ActiveSoundsGuidsByKey(const std::string& key) const;
    // The catalogue's sound for the key, or null.
    SoundConfig* SoundConfigByKey(const std::string& key);
    // The catalogue's keys per category, in the order the catalogue was filled.
    std::vector<std::pair<MusicCategory, std::vector<std::string>>> CatalogueKeys() const;
    // How many playbacks each key has started since the manager was made.
    const std::map<std::string, int, std::less<>>& PlaybacksStartedByKey() const noexcept { return playbacksStarted_; }

    bool IsMusicEnabled() const;
    void SetIsMusicEnabled(bool enabled);
    bool IsSoundsEnabled() const;
    void SetIsSoundsEnabled(bool enabled);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool muted);
    bool IsSoundsMuted() const;
    void SetIsSoundsMuted(bool muted);
    bool IsMusicPaused() const;
    void SetIsMusicPaused(bool paused);
    bool IsSoundsPaused() const;
    void SetIsSoundsPaused(bool paused);

protected:
    void OnCreate() override;

private:
    struct Playback {
        Engine::Ref<SoundsSourceController> controller;
        MusicCategory category = MusicCategory::None;
        std::string key;
        float initialVolume = 1.0f;
    };

    SoundConfigInfo Lookup(const std::string& key);
    SoundConfig* LoadConfig(General::AssetLink& link);
    PlaySoundData Play(SoundsSourceController* controller, const std::string& key, bool isLooping,
                       bool ignoreSourcesLimit, const float* oneShotVolume);
    std::shared_ptr<Engine::AudioMixerGroup> MixerGroupOf(MusicCategory category) const;
    bool IsCategoryMuted(MusicCategory category) const;
    // Sets every playback of the category to its initial volume, or 0 while the category is muted.
    void ApplyCategoryVolume(MusicCategory category);
    void SetCategoryPaused(MusicCategory category, bool isPaused);
    static bool Flag(const std::map<MusicCategory, bool>& flags, MusicCategory category);
    // Writes and saves a toggle stored false by default; false when it already held the value.
    static bool StoreChange(const char* key, bool value);

    std::vector<std::pair<MusicCategory, LinksDictionary>> sourceDictionaries;
    std::unordered_map<System::Guid, Playback, PlaybackGuidHash> playbacks_;
    std::map<MusicCategory, std::vector<System::Guid>> activeSoundsGuidsByCategory;
    std::unordered_map<std::string, std::vector<System::Guid>> activeSoundsGuidsByKey;
    std::unordered_map<std::string, SoundConfigInfo> soundConfigCache;
    std::map<std::string, int, std::less<>> playbacksStarted_;
    std::map<MusicCategory, bool> mutedCategoriesDictionary;
    std::map<MusicCategory, bool> temporarilyMutedCategories_;
    std::map<MusicCategory, bool> pausedCategoriesDictionary;
    // Holds the instances of the sound templates the catalogue loaded (inactive).
    Engine::Ref<Engine::GameObject> configsHolder_;
};

}  // namespace Modules::Sound

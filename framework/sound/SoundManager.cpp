/*
 * Turns sound keys into tracked playbacks and applies the player's sound settings to them. A
 * request goes through Lookup, which loads and caches the key's configuration, then to the music
 * or sound controller, whose Guid Play files in playbacks_ and in the lists by category and by
 * key. Later calls find the controller through that Guid, and StopSound unfiles it from all three
 * tables. Mute and pause settings are kept per category, so they reach running playbacks and also
 * shape new ones. OnCreate must run before any lookup, because it builds the catalogue.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/prefs/CustomPrefs.h"

namespace Modules::Sound {

namespace {

using General::HelperClasses::CustomPrefs;

// An empty key counts as blank, since all_of is true for an empty range. The lambda takes unsigned
// char because isspace is undefined for negative char values, which bytes of non-ASCII text can
// be.
bool IsBlank(const std::string& key) {
    return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Removes the first match and keeps the order of the rest; one is enough because Play files a Guid
// once per list.
void Erase(std::vector<System::Guid>& list, const System::Guid& guid) {
    auto it = std::find(list.begin(), list.end(), guid);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Seeds the category flags from the stored settings, then builds the catalogue of links. No sound
// is loaded here; that waits for the first Lookup of its key.
void SoundManager::OnCreate() {
    General::SingletonBehaviour<SoundManager>::OnCreate();
    const bool soundsMuted = IsSoundsMuted();
    mutedCategoriesDictionary[MusicCategory::UI] = soundsMuted;
    mutedCategoriesDictionary[MusicCategory::InGame] = soundsMuted;
    mutedCategoriesDictionary[MusicCategory::Music] = IsMusicMuted();
    // The stored pauses hold from the start, so the toggles and the categories agree.
    pausedCategoriesDictionary[MusicCategory::UI] = false;
    // The stored sounds pause covers InGame but not UI, whereas the stored mute above covers both.
    pausedCategoriesDictionary[MusicCategory::InGame] = IsSoundsPaused();
    pausedCategoriesDictionary[MusicCategory::Music] = IsMusicPaused();

    for (const SoundContainerByCategory& entry : containers) {
        // The catalogue is a sequence of pairs rather than a map, so that it keeps the order of
        // the containers; a duplicate category is therefore found by scanning.
        const bool known = std::any_of(sourceDictionaries.begin(), sourceDictionaries.end(),
                                       [&](const auto& filled) { return filled.first == entry.category; });
        if (known) {
            Engine::Debug::LogError(fmt::format(
                "SoundManager: the category {} has a second container; only the first is used", ToString(entry.category)));
            continue;
        }
        LinksDictionary links;
        if (std::shared_ptr<SoundConfigsContainer> container = entry.itemsContainer.Get()) {
            for (const General::AssetLink& link : container->SoundConfigsAssetsLink()) {
                // A link without a GUID names no asset, and one without a name has no key to be
                // looked up by.
                if (link.AssetGUID().empty()) continue;
                const std::string& name = link.Name();
                if (name.empty()) continue;
                // When two links share a name, emplace keeps the first.
                links.emplace(name, link);
            }
        }
        // Filed even when the container did not resolve, so the category still shows in
        // CatalogueKeys with no names and a second container for it is still refused.
        sourceDictionaries.emplace_back(entry.category, std::move(links));
    }
}

// Answers from the cache when it can; otherwise searches the categories in container order and
// loads the sound from the first one that lists the key.
SoundConfigInfo SoundManager::Lookup(const std::string& key) {
    if (auto cached = soundConfigCache.find(key); cached != soundConfigCache.end()) return cached->second;
    SoundConfigInfo info;
    for (auto& [category, links] : sourceDictionaries) {
        auto found = links.find(key);
        if (found == links.end()) continue;
        if (SoundConfig* config = LoadConfig(found->second)) {
            info.soundConfig = config;
            info.musicCategory = category;
        }
        // The search ends at the first category holding the key even if its asset failed to load,
        // so the same key in a later category is not tried.
        break;
    }
    if (!info.soundConfig)
        Engine::Debug::LogError(fmt::format("SoundManager: no sound '{}' in the catalogue", key));
    // Misses are cached as well, so an unknown key is searched for and reported here once, and a
    // failed load is not retried.
    soundConfigCache.emplace(key, info);
    return info;
}

// Gets the configuration component out of a linked asset. A template is instantiated and the
// instance kept under the holder, while an asset that is already a game object is read in place.
// Null means that the asset is neither, or carries no SoundConfig.
SoundConfig* SoundManager::LoadConfig(General::AssetLink& link) {
    const Engine::AnyAsset asset = link.GetAsset();
    if (std::shared_ptr<Engine::Template> soundTemplate = asset.As<Engine::Template>()) {
        if (!configsHolder_) {
            Engine::GameObject* holder = Engine::GameObject::Create("SoundConfigs", transform());
            // Deactivated before anything is parented to it, so the instances below it serve as
            // data and are not active in the scene.
            holder->SetActive(false);
            configsHolder_ = holder;
        }
        Engine::GameObject* instance = Engine::Object::Instantiate(*soundTemplate, configsHolder_->transform());
        if (!instance) return nullptr;
        if (auto* config = instance->GetComponent<SoundConfig>()) return config;
        // Without the component the instance is of no use, and leaving it would fill the holder
        // with one dead object per bad key.
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    if (std::shared_ptr<Engine::GameObject> object = asset.Cast<Engine::GameObject>())
        return object->GetComponent<SoundConfig>();
    return nullptr;
}

// Takes the first matching entry, the same choice OnCreate makes for duplicates, so a category's
// links and mixer group come from the same container.
std::shared_ptr<Engine::AudioMixerGroup> SoundManager::MixerGroupOf(MusicCategory category) const {
    for (const SoundContainerByCategory& entry : containers)
        if (entry.category == category) return entry.categoryMixerGroup;
    return nullptr;
}

// Uses find because operator[] would insert and cannot be called on a const map. A category with
// no entry reads as false, so None, which OnCreate does not seed, is neither muted nor paused.
bool SoundManager::Flag(const std::map<MusicCategory, bool>& flags, MusicCategory category) {
    auto it = flags.find(category);
    return it != flags.end() && it->second;
}

// The stored mute and the temporary one are independent and either is enough: with music muted in
// the settings, MuteMusic(false) leaves it silent.
bool SoundManager::IsCategoryMuted(MusicCategory category) const {
    return Flag(mutedCategoriesDictionary, category) || Flag(temporarilyMutedCategories_, category);
}

// Common path of all play requests. A null oneShotVolume selects a normal playback at the
// configured volume; otherwise it points to the one-shot's volume. When nothing starts, the result
// keeps its empty Guid and no table is touched.
PlaySoundData SoundManager::Play(SoundsSourceController* controller, const std::string& key, bool isLooping,
                                 bool ignoreSourcesLimit, const float* oneShotVolume) {
    PlaySoundData data;
    const SoundConfigInfo info = Lookup(key);
    SoundConfig* config = info.soundConfig.Get();
    if (!config) {
        CustomDebug::LogError((oneShotVolume ? "No one shot sound " : "No sound ") + key);
        return data;
    }
    if (!controller) return data;
    const MusicCategory category = info.musicCategory;
    const bool muted = IsCategoryMuted(category);
    System::Guid guid;
    float initialVolume = 0.0f;
    if (!oneShotVolume) {
        // A muted sound is still started and tracked, so that lifting the mute can bring it in
        // partway through.
        guid = controller->PlaySound(*config, isLooping, muted, ignoreSourcesLimit || config->ShouldIgnoreSourcesLimit(),
                                     MixerGroupOf(category));
        initialVolume = config->Volume();
    } else {
        guid = controller->PlayOneShot(*config, muted ? 0.0f : *oneShotVolume, false, MixerGroupOf(category));
        // The requested volume is recorded even while muted. A one-shot asked for at 0.6 starts at
        // 0, and after an unmute ApplyCategoryVolume computes 0.6 * 1 = 0.6 from this record.
        initialVolume = *oneShotVolume;
    }
    // The controller may decline, for example at its playback limit; filing the empty Guid would
    // make unrelated failures share one entry.
    if (guid.IsEmpty()) return data;

    // These three tables must stay in step: StopSound finds the lists to clean through the
    // category and key stored here.
    playbacks_[guid] = Playback{controller, category, key, initialVolume};
    activeSoundsGuidsByCategory[category].push_back(guid);
    activeSoundsGuidsByKey[key].push_back(guid);
    // Counts starts, so StopSound does not lower it.
    ++playbacksStarted_[key];
    // A sound started in a paused category is held at once, and resumes with the others when
    // SetCategoryPaused lifts the pause.
    if (Flag(pausedCategoriesDictionary, category)) controller->SetPlaybackPauseByGuid(guid, true);

    data.soundGuid = guid;
    data.soundCategory = category;
    data.initialVolume = initialVolume;
    return data;
}

System::Guid SoundManager::PlayMusic(const std::string& key, bool isLooping) {
    // Stopping comes before the enabled check, so a request made while music is disabled still
    // ends what was playing.
    StopMusic();
    if (!IsMusicEnabled()) return System::Guid::Empty();
    return Play(musicController.Get(), key, isLooping, false, nullptr).soundGuid;
}

System::Guid SoundManager::PlaySound(const std::string& key, bool isLooping, bool ignoreSourcesLimit) {
    if (!IsSoundsEnabled() || IsBlank(key)) return System::Guid::Empty();
    return Play(soundController.Get(), key, isLooping, ignoreSourcesLimit, nullptr).soundGuid;
}

System::Guid SoundManager::PlayOneShot(const std::string& key, float volume) {
    if (!IsSoundsEnabled() || IsBlank(key)) return System::Guid::Empty();
    // The address of the parameter is good only during this call; Play copies the value and does
    // not keep the pointer.
    return Play(soundController.Get(), key, false, false, &volume).soundGuid;
}

void SoundManager::StopMusic() {
    auto it = activeSoundsGuidsByCategory.find(MusicCategory::Music);
    if (it == activeSoundsGuidsByCategory.end()) return;
    // Iterates over a copy because StopSound erases from the original list.
    const std::vector<System::Guid> music = it->second;
    for (const System::Guid& guid : music) StopSound(guid);
}

void SoundManager::StopSound(const System::Guid& guid) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    // The pool calls back into StopSound for this Guid from inside the stop.
    const Engine::Ref<SoundsSourceController> controller = it->second.controller;
    // The nested call may erase the entry behind the iterator, which is why the controller was
    // copied out first and why the iterator must not be used after this line.
    if (SoundsSourceController* c = controller.Get()) c->StopSoundByGuid(guid);

    // Searched for again: if the nested call has already unfiled the playback there is nothing
    // left to do, and if the controller was gone the tables are still cleaned here.
    it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (auto list = activeSoundsGuidsByCategory.find(it->second.category); list != activeSoundsGuidsByCategory.end())
        Erase(list->second, guid);
    if (auto list = activeSoundsGuidsByKey.find(it->second.key); list != activeSoundsGuidsByKey.end())
        Erase(list->second, guid);
    // Erased last, because the category and key used above are read from this entry.
    playbacks_.erase(it);
}

// Sets each active playback of the category to its recorded volume times 0 or 1: a sound recorded
// at 0.8 goes to 0 when muted and back to 0.8 afterwards. A volume reached since through
// SetSoundVolume or a fade is overwritten.
void SoundManager::ApplyCategoryVolume(MusicCategory category) {
    auto it = activeSoundsGuidsByCategory.find(category);
    if (it == activeSoundsGuidsByCategory.end()) return;
    const float factor = IsCategoryMuted(category) ? 0.0f : 1.0f;
    const std::vector<System::Guid> guids = it->second;
    for (const System::Guid& guid : guids) {
        auto playback = playbacks_.find(guid);
        // The fallback of 1 is never heard, since SetSoundVolume ignores a Guid that is not filed.
        const float initial = playback != playbacks_.end() ? playback->second.initialVolume : 1.0f;
        SetSoundVolume(guid, initial * factor);
    }
}

void SoundManager::SetCategoryPaused(MusicCategory category, bool isPaused) {
    if (auto it = activeSoundsGuidsByCategory.find(category); it != activeSoundsGuidsByCategory.end()) {
        const std::vector<System::Guid> guids = it->second;
        for (const System::Guid& guid : guids) PlayPauseSound(guid, isPaused);
    }
    // Remembered even when nothing is playing, because Play reads it for later sounds.
    pausedCategoriesDictionary[category] = isPaused;
}

// A temporary mute, kept in memory and not written to the settings. While music is disabled the
// request is dropped, not saved for later.
void SoundManager::MuteMusic(bool isMuted) {
    if (!IsMusicEnabled()) return;
    temporarilyMutedCategories_[MusicCategory::Music] = isMuted;
    ApplyCategoryVolume(MusicCategory::Music);
}

void SoundManager::MuteSounds(bool isMuted) {
    if (!IsSoundsEnabled()) return;
    temporarilyMutedCategories_[MusicCategory::InGame] = isMuted;
    temporarilyMutedCategories_[MusicCategory::UI] = isMuted;
    ApplyCategoryVolume(MusicCategory::InGame);
    ApplyCategoryVolume(MusicCategory::UI);
}

// Pauses or resumes one playback without touching its category's flag. A Guid whose playback has
// ended is ignored, so callers may keep old ones.
void SoundManager::PlayPauseSound(const System::Guid& guid, bool isPause) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get()) c->SetPlaybackPauseByGuid(guid, isPause);
}

// Leaves the recorded initial volume alone, so the next mute change returns the sound to that
// volume and not to this one.
void SoundManager::SetSoundVolume(const System::Guid& guid, float volume) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get()) c->SetPlaybackVolume(guid, volume);
}

bool SoundManager::IsPlaybackActive(const System::Guid& guid) const {
    return playbacks_.contains(guid);
}

// If the Guid is not filed or its controller is gone, both the action and the callback are dropped
// unrun. The three volume methods below behave alike, so callers must not depend on the callback
// for cleanup.
void SoundManager::RunActionForSoundByGuid(const System::Guid& guid, ISoundSourceContainer::SourceAction action,
                                           float duration, ISoundSourceContainer::PlaybackCallback callback) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get())
        c->RunActionForSoundByGuid(guid, std::move(action), duration, std::move(callback));
}

void SoundManager::ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                                        ISoundSourceContainer::PlaybackCallback callback) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get())
        c->ChangeVolumeSmoothly(guid, targetVolume, duration, std::move(callback));
}

void SoundManager::FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                                     ISoundSourceContainer::PlaybackCallback callback) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get())
        c->FadeInSoundByGuid(guid, targetVolume, duration, std::move(callback));
}

// Nothing is unfiled here; the playback stays in the tables until StopSound runs for it.
void SoundManager::FadeOutSoundByGuid(const System::Guid& guid, float duration,
                                      ISoundSourceContainer::PlaybackCallback callback) {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return;
    if (SoundsSourceController* c = it->second.controller.Get())
        c->FadeOutSoundByGuid(guid, duration, std::move(callback));
}

// The source belongs to the pool, which may lend it to another playback later, so look it up again
// by Guid instead of keeping the pointer.
IAudioSourceWrapper* SoundManager::GetSourceByPlaybackGuid(const System::Guid& guid) const {
    auto it = playbacks_.find(guid);
    if (it == playbacks_.end()) return nullptr;
    SoundsSourceController* c = it->second.controller.Get();
    return c ? c->GetSourceByPlaybackGuid(guid) : nullptr;
}

// Returns a copy, so a caller can stop sounds while walking the result.
std::vector<System::Guid> SoundManager::ActiveSoundsGuidsByCategory(MusicCategory category) const {
    auto it = activeSoundsGuidsByCategory.find(category);
    return it == activeSoundsGuidsByCategory.end() ? std::vector<System::Guid>{} : it->second;
}

std::vector<System::Guid> SoundManager::ActiveSoundsGuidsByKey(const std::string& key) const {
    auto it = activeSoundsGuidsByKey.find(key);
    return it == activeSoundsGuidsByKey.end() ? std::vector<System::Guid>{} : it->second;
}

// The first request for a key may load its asset, and an unknown key logs an error.
SoundConfig* SoundManager::SoundConfigByKey(const std::string& key) {
    return Lookup(key).soundConfig.Get();
}

// Lists names without loading any sound. Categories follow container order, and names within one
// are sorted because the links sit in a std::map.
std::vector<std::pair<MusicCategory, std::vector<std::string>>> SoundManager::CatalogueKeys() const {
    std::vector<std::pair<MusicCategory, std::vector<std::string>>> keys;
    for (const auto& [category, links] : sourceDictionaries) {
        std::vector<std::string> names;
        names.reserve(links.size());
        for (const auto& [name, link] : links) names.push_back(name);
        keys.emplace_back(category, std::move(names));
    }
    return keys;
}

bool SoundManager::IsMusicEnabled() const {
    return CustomPrefs::GetBool(MUSIC_KEY, true);
}

// Disabling stops what the music controller is playing; enabling restarts nothing, so the caller
// has to request the music again.
void SoundManager::SetIsMusicEnabled(bool enabled) {
    CustomPrefs::SetBool(MUSIC_KEY, enabled, true);
    if (!enabled)
        if (SoundsSourceController* c = musicController.Get()) c->StopAllSounds();
}

bool SoundManager::IsSoundsEnabled() const {
    return CustomPrefs::GetBool(SOUNDS_KEY, true);
}

void SoundManager::SetIsSoundsEnabled(bool enabled) {
    CustomPrefs::SetBool(SOUNDS_KEY, enabled, true);
    if (!enabled)
        if (SoundsSourceController* c = soundController.Get()) c->StopAllSounds();
}

bool SoundManager::IsMusicMuted() const {
    return CustomPrefs::GetBool(MUSIC_MUTED_KEY, false);
}

void SoundManager::SetIsMusicMuted(bool muted) {
    // An unchanged value returns early, which also spares running fades from the volume reset
    // below.
    if (!StoreChange(MUSIC_MUTED_KEY, muted)) return;
    // Must be updated before ApplyCategoryVolume, which reads it to choose the factor.
    mutedCategoriesDictionary[MusicCategory::Music] = muted;
    ApplyCategoryVolume(MusicCategory::Music);
}

bool SoundManager::IsSoundsMuted() const {
    return CustomPrefs::GetBool(SOUNDS_MUTED_KEY, false);
}

void SoundManager::SetIsSoundsMuted(bool muted) {
    if (!StoreChange(SOUNDS_MUTED_KEY, muted)) return;
    mutedCategoriesDictionary[MusicCategory::InGame] = muted;
    mutedCategoriesDictionary[MusicCategory::UI] = muted;
    ApplyCategoryVolume(MusicCategory::InGame);
    ApplyCategoryVolume(MusicCategory::UI);
}

bool SoundManager::IsMusicPaused() const {
    return CustomPrefs::GetBool(MUSIC_PAUSED_KEY, false);
}

void SoundManager::SetIsMusicPaused(bool paused) {
    if (StoreChange(MUSIC_PAUSED_KEY, paused)) SetCategoryPaused(MusicCategory::Music, paused);
}

bool SoundManager::IsSoundsPaused() const {
    return CustomPrefs::GetBool(SOUNDS_PAUSED_KEY, false);
}

void SoundManager::SetIsSoundsPaused(bool paused) {
    // Only InGame is paused, so interface sounds go on playing in a paused game.
    if (StoreChange(SOUNDS_PAUSED_KEY, paused)) SetCategoryPaused(MusicCategory::InGame, paused);
}

// Writes a setting only when it differs, and tells the caller whether to act on it. An unset key
// counts as false, so storing false there writes nothing; this suits the mute and pause keys but
// not the enabled keys, which default to true.
bool SoundManager::StoreChange(const char* key, bool value) {
    if (value == CustomPrefs::GetBool(key, false)) return false;
    CustomPrefs::SetBool(key, value, true);
    return true;
}

}  // namespace Modules::Sound

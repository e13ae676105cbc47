/*
 * Reports the sound catalogue and settings once, then the playback counts on request. NoteFrame is
 * polled until the environment has a sound facade, and then hands over to PrintCatalogue, which
 * checks the keys of AudioKeys against the manager's catalogue. PrintPlaybacks is separate and
 * reads the manager's counters at the moment it is called, so it belongs after the sounds of
 * interest have started.
 */
#include "app/SoundReport.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/sound/SoundManager.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"

namespace App {

namespace {

using Modules::Sound::MusicCategory;
using Modules::Sound::SoundManager;

// The catalogue category an AudioKeys group plays in.
MusicCategory CategoryOf(std::string_view group) {
    if (group == "UI") return MusicCategory::UI;
    if (group == "Gameplay") return MusicCategory::InGame;
    // Groups other than the two above count as music, so a new sound-effect group needs its own
    // line here or its keys will be looked up in the wrong category.
    return MusicCategory::Music;
}

const char* OnOff(bool value) {
    return value ? "on" : "off";
}

// The separator goes in front of a part once there is text: "a" and "b" give "a, b", and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

void SoundReport::NoteFrame() {
    if (printed_) return;
    Code::Env* env = Code::Env::Instance();
    if (!env || !env->Sound) return;
    // Set before printing, so the report is not repeated on later frames even when no manager is
    // found.
    printed_ = true;
    PrintCatalogue();
}

void SoundReport::PrintCatalogue() {
    // Asks for an existing manager, so that a missing one can be reported.
    SoundManager* manager = SoundManager::InstanceIfExist();
    if (!manager) {
        out_ << "creamline: start-up: sound: the facade has no sound manager; nothing will play\n";
        return;
    }
    const auto catalogue = manager->CatalogueKeys();
    for (const auto& [category, keys] : catalogue)
        out_ << fmt::format("creamline: start-up: sound catalogue {}: {} keys: {}\n", Modules::Sound::ToString(category),
                            keys.size(), Joined(keys));
    std::vector<std::string> lacking;
    for (const auto& [group, key] : Code::AudioKeys::All()) {
        const MusicCategory category = CategoryOf(group);
        // The key must sit in its own category: a UI key listed under Music alone still counts as
        // lacking.
        const bool found = std::any_of(catalogue.begin(), catalogue.end(), [&](const auto& entry) {
            return entry.first == category && std::find(entry.second.begin(), entry.second.end(), key) != entry.second.end();
        });
        if (!found) lacking.push_back(fmt::format("\"{}\" ({})", key, Modules::Sound::ToString(category)));
    }
    if (lacking.empty())
        out_ << fmt::format("creamline: start-up: sound catalogue holds all {} keys of AudioKeys\n", Code::AudioKeys::All().size());
    else
        out_ << fmt::format("creamline: start-up: sound catalogue lacks {} of the {} keys of AudioKeys: {}\n",
                            lacking.size(), Code::AudioKeys::All().size(), Joined(lacking));

    // Both pointers can be followed here because NoteFrame, the caller, has just checked them.
    const Code::SoundHelper& facade = *Code::Env::Instance()->Sound;
    // Module and facade settings are printed side by side, since they are read from separate
    // objects and may differ.
    out_ << fmt::format(
        "creamline: start-up: sound toggles: module music {}, sounds {}, music muted {}, sounds muted {}, music paused {}, "
        "sounds paused {}; game sound {}, music {}\n",
        OnOff(manager->IsMusicEnabled()), OnOff(manager->IsSoundsEnabled()), OnOff(manager->IsMusicMuted()),
        OnOff(manager->IsSoundsMuted()), OnOff(manager->IsMusicPaused()), OnOff(manager->IsSoundsPaused()),
        OnOff(facade.IsSoundEnabled()), OnOff(facade.isMusicEnabled()));
}

void SoundReport::PrintPlaybacks() {
    SoundManager* manager = SoundManager::InstanceIfExist();
    // Without a manager there are no counters to read, so nothing is printed, not even "none".
    if (!manager) return;
    std::vector<std::string> counts;
    // Three starts of a key "click" become "click 3".
    for (const auto& [key, count] : manager->PlaybacksStartedByKey()) counts.push_back(fmt::format("{} {}", key, count));
    out_ << "creamline: sound playbacks started: " << (counts.empty() ? "none" : Joined(counts)) << "\n";
}

}  // namespace App

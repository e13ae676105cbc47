/*
 * Drives SoundManager through its public calls and checks which playbacks run, at what volume, and
 * what is written to the preferences. A test writes a small catalogue, creates the manager over
 * it, starts playbacks and follows them by the Guid each play returns; an empty Guid means nothing
 * started. Sounds and music are separate families with their own enabled, muted and paused
 * switches. Time moves only through StepFrames, at 60 frames to the second, so clip lengths
 * translate directly into frame counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/SoundCatalogueFixture.h"

using Modules::Sound::IAudioSourceWrapper;
using Modules::Sound::MusicCategory;
using Modules::Sound::SoundManager;
using System::Guid;

class SoundManagerTest : public Testing::SoundCatalogueFixture {
protected:
    // Writes the catalogue before creating the manager, which resolves its links from it.
    // Preferences that should apply from creation have to be set before this call too.
    SoundManager* Make(const std::vector<Container>& containers = DefaultContainers(),
                       const std::vector<Sound>& sounds = DefaultSounds()) {
        WriteCatalogue(containers, sounds);
        manager = MakeManager();
        return manager;
    }
    // Gives -1 when the Guid has no source, so a playback that has ended cannot pass for a muted
    // one at 0.
    float VolumeOf(const Guid& guid) {
        IAudioSourceWrapper* source = manager->GetSourceByPlaybackGuid(guid);
        return source ? source->volume() : -1.0f;
    }
    // The Guid is gone from every list the manager keeps.
    void ExpectForgotten(const Guid& guid, const std::string& key) {
        EXPECT_FALSE(manager->IsPlaybackActive(guid));
        EXPECT_EQ(manager->GetSourceByPlaybackGuid(guid), nullptr);
        // Searches all categories, so a Guid left behind under the wrong one is found as well.
        for (MusicCategory category : Modules::Sound::kMusicCategories)
            for (const Guid& live : manager->ActiveSoundsGuidsByCategory(category)) EXPECT_NE(live, guid);
        for (const Guid& live : manager->ActiveSoundsGuidsByKey(key)) EXPECT_NE(live, guid);
    }

    // Null until Make() runs, so each test calls that first.
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, CatalogueResolvesKeysByContainerOrder) {
    // "Pop" sits in UI and InGame (the UI container comes first); "Box" twice in one container
    // (the first link of a name wins); a link to nothing is skipped.
    const std::vector<Sound> sounds = {
        {"Sound/UI/Pop", 1.0f, 0.9f}, {"Sound/InGame/Pop", 1.0f, 0.3f},
        {"Sound/InGame/Box", 1.0f, 0.5f}, {"Sound/Other/Box", 1.0f, 0.1f},
    };
    Make({{"UI", {"", "Sound/UI/Pop"}}, {"InGame", {"Sound/InGame/Pop", "Sound/InGame/Box", "Sound/Other/Box"}}},
         sounds);
    struct Case {
        const char* key;
        MusicCategory category;
        float volume;
    };
    // The volume tells which asset was chosen: 0.9 belongs to Sound/UI/Pop, where 0.3 would mean
    // the InGame one. Likewise 0.5 is the first Box link and 0.1 would be the second.
    const Case cases[] = {{"Pop", MusicCategory::UI, 0.9f}, {"Box", MusicCategory::InGame, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The second argument loops the sound, so it is still running when checked; the third lets
        // it pass the playback limit.
        const Guid guid = manager->PlaySound(c.key, true, false);
        ASSERT_FALSE(guid.IsEmpty());
        EXPECT_EQ(manager->ActiveSoundsGuidsByCategory(c.category), std::vector<Guid>{guid});
        EXPECT_FLOAT_EQ(VolumeOf(guid), c.volume);
    }
    const auto keys = manager->CatalogueKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].second, std::vector<std::string>{"Pop"});
    // Pop is listed here too, although playing it picks the UI version. Box appears once in spite
    // of its two links, and the names come sorted, not in link order.
    EXPECT_EQ(keys[1].second, (std::vector<std::string>{"Box", "Pop"}));
}

TEST_F(SoundManagerTest, MissingKeyIsLoggedOnceAndPlaysNothing) {
    Make();
    EXPECT_TRUE(manager->PlaySound("Crunch", false, false).IsEmpty());
    EXPECT_TRUE(manager->PlaySound("Crunch", false, false).IsEmpty());
    // The third lookup of the same missing key, by another route; the single report counted below
    // covers all three.
    EXPECT_EQ(manager->SoundConfigByKey("Crunch"), nullptr);
    std::size_t reports = 0;
    for (const auto& entry : log().Entries())
        if (entry.type == Engine::LogType::Error && entry.message.find("'Crunch'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_FALSE(manager->soundController->IsAnyPlaybackActive());
}

TEST_F(SoundManagerTest, BlankKeysAreLookedUpOnlyForMusic) {
    Make();
    // A blank sound key is a quiet no-op: nothing plays and no error is logged.
    EXPECT_TRUE(manager->PlaySound("  ", false, false).IsEmpty());
    EXPECT_TRUE(manager->PlayOneShot("", 1.0f).IsEmpty());
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    // Music does look the blank key up, so the miss is logged with the two spaces between quotes.
    EXPECT_TRUE(manager->PlayMusic("  ", true).IsEmpty());
    EXPECT_TRUE(log().ContainsError("'  '"));
}

TEST_F(SoundManagerTest, MissingSoundAssetIsReportedByName) {
    // Links two sounds but writes an asset for only one. The broken link must not keep Click from
    // playing.
    Make({{"UI", {"Sound/UI/Click", "Sound/UI/Gone"}}}, {{"Sound/UI/Click", 0.1f}});
    EXPECT_TRUE(log().ContainsError("Sound/UI/Gone"));
    EXPECT_FALSE(manager->PlaySound("Click", false, false).IsEmpty());
    EXPECT_TRUE(manager->PlaySound("Gone", false, false).IsEmpty());
}

TEST_F(SoundManagerTest, EveryStopPathLeavesNoBookkeeping) {
    Make();
    struct Case {
        const char* name;
        std::string key;
        bool music;
        std::function<void(SoundManager&, const Guid&)> stop;
    };
    // Each case ends its playback in a different way, and all must leave the same clean state. The
    // reclaim case steps 12 frames, 0.2 s, which outlasts the 0.1 s Click.
    const std::vector<Case> cases = {
        {"by the caller", "Cream", false, [](SoundManager& m, const Guid& g) { m.StopSound(g); }},
        {"by StopMusic", "Theme", true, [](SoundManager& m, const Guid&) { m.StopMusic(); }},
        {"by the pool's reclaim", "Click", false, [this](SoundManager&, const Guid&) { StepFrames(12); }},
        {"by turning sounds off", "Cream", false, [](SoundManager& m, const Guid&) { m.SetIsSoundsEnabled(false); }},
        {"by turning music off", "Lobby", true, [](SoundManager& m, const Guid&) { m.SetIsMusicEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases leave a family switched off, so both are turned on again before the
        // next playback.
        manager->SetIsSoundsEnabled(true);
        manager->SetIsMusicEnabled(true);
        // Click is played without looping, because the pool reclaims only playbacks that finish.
        // The other sounds loop, so that nothing but the tested stop can end them.
        const Guid guid = c.music ? manager->PlayMusic(c.key, true) : manager->PlaySound(c.key, c.key != "Click", false);
        ASSERT_TRUE(manager->IsPlaybackActive(guid));
        c.stop(*manager, guid);
        ExpectForgotten(guid, c.key);
        manager->StopSound(guid);  // a second stop finds nothing
        ExpectForgotten(guid, c.key);
    }
}

TEST_F(SoundManagerTest, StopMusicEndsMusicStartedEitherWay) {
    Make();
    const Guid played = manager->PlayMusic("Theme", true);
    // Starting a music key through PlaySound does not stop the current music, which is why three
    // playbacks are active together.
    const Guid asSound1 = manager->PlaySound("Lobby", true, false);
    const Guid asSound2 = manager->PlaySound("Theme", true, false);
    EXPECT_EQ(manager->ActiveSoundsGuidsByCategory(MusicCategory::Music).size(), 3u);
    // Music keys played as sounds play on the sound pool, under the Music category.
    EXPECT_TRUE(manager->soundController->IsAnyPlaybackActive());
    // Works by category and not by controller, so it also ends the two playbacks on the sound
    // pool.
    manager->StopMusic();
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(MusicCategory::Music).empty());
    for (const Guid& g : {played, asSound1, asSound2}) EXPECT_FALSE(manager->IsPlaybackActive(g));
    EXPECT_FALSE(manager->soundController->IsAnyPlaybackActive());
}

TEST_F(SoundManagerTest, PlayMusicStopsTheMusicFirstAndPlaysOnlyWhenEnabled) {
    Make();
    const Guid first = manager->PlayMusic("Theme", true);
    const Guid second = manager->PlayMusic("Lobby", true);
    EXPECT_FALSE(manager->IsPlaybackActive(first));
    EXPECT_TRUE(manager->IsPlaybackActive(second));
    // Clears the counters so that the single save below belongs to the toggle alone.
    prefs().ResetCounts();
    manager->SetIsMusicEnabled(false);
    EXPECT_EQ(prefs().SaveCount(), 1);
    EXPECT_FALSE(manager->IsPlaybackActive(second));
    // While music is disabled the request is refused with an empty Guid. Theme was thus asked for
    // twice but is counted once.
    EXPECT_TRUE(manager->PlayMusic("Theme", true).IsEmpty());
    EXPECT_FALSE(manager->IsMusicEnabled());
    // Only what started counts.
    EXPECT_EQ(manager->PlaybacksStartedByKey(), (std::map<std::string, int, std::less<>>{{"Lobby", 1}, {"Theme", 1}}));
}

TEST_F(SoundManagerTest, PersistedToggleWritesAreSavedAtOnceAndOnlyOnChange) {
    Make();
    struct Case {
        const char* key;
        std::function<void(bool)> set;
        // True for the enabled switches, which save even when the value stays the same. The muted
        // and paused switches save only on a change.
        bool writesSameValue;
    };
    const std::vector<Case> cases = {
        {SoundManager::MUSIC_KEY, [this](bool v) { manager->SetIsMusicEnabled(v); }, true},
        {SoundManager::SOUNDS_KEY, [this](bool v) { manager->SetIsSoundsEnabled(v); }, true},
        {SoundManager::MUSIC_MUTED_KEY, [this](bool v) { manager->SetIsMusicMuted(v); }, false},
        {SoundManager::SOUNDS_MUTED_KEY, [this](bool v) { manager->SetIsSoundsMuted(v); }, false},
        {SoundManager::MUSIC_PAUSED_KEY, [this](bool v) { manager->SetIsMusicPaused(v); }, false},
        {SoundManager::SOUNDS_PAUSED_KEY, [this](bool v) { manager->SetIsSoundsPaused(v); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prefs().ResetCounts();
        c.set(true);
        c.set(true);
        // Setting true twice saves 2 times for an enabled switch and once for the others. Setting
        // false afterwards is a real change for both kinds, giving 3 and 2.
        EXPECT_EQ(prefs().SaveCount(), c.writesSameValue ? 2 : 1);
        const auto saved = prefs().Saved();
        // Looks in the saved values, so a value that was set but not yet saved would fail.
        ASSERT_TRUE(saved.count(c.key));
        c.set(false);
        EXPECT_EQ(prefs().SaveCount(), c.writesSameValue ? 3 : 2);
    }
}

TEST_F(SoundManagerTest, MutingSilencesRunningAndNewPlaybacksAndRestoresInitialVolumes) {
    Make();
    const Guid theme = manager->PlayMusic("Theme", true);
    const Guid box = manager->PlaySound("Box", true, false);
    const Guid click = manager->PlaySound("Click", true, false);

    manager->SetIsMusicMuted(true);
    EXPECT_FLOAT_EQ(VolumeOf(theme), 0.0f);
    // Box belongs to the sounds family, so muting music leaves it at its own 0.5.
    EXPECT_FLOAT_EQ(VolumeOf(box), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(manager->PlayMusic("Lobby", true)), 0.0f);
    manager->SetIsMusicMuted(false);
    // PlayMusic("Lobby") has stopped the theme, so its Guid is dead; the one live music playback
    // is fetched by category instead.
    EXPECT_FLOAT_EQ(VolumeOf(manager->ActiveSoundsGuidsByCategory(MusicCategory::Music)[0]), 1.0f);

    manager->MuteSounds(true);
    EXPECT_FLOAT_EQ(VolumeOf(box), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(click), 0.0f);
    // Started while muted, Pop plays at 0 but keeps its initial volume, which is why unmuting
    // brings it to 1.0 and not to 0.
    const Guid pop = manager->PlaySound("Pop", true, false);
    EXPECT_FLOAT_EQ(VolumeOf(pop), 0.0f);
    manager->MuteSounds(false);
    EXPECT_FLOAT_EQ(VolumeOf(box), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(click), 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(pop), 1.0f);
}

TEST_F(SoundManagerTest, TemporaryMuteAndStoredMuteAreKeptApart) {
    Make();
    const Guid box = manager->PlaySound("Box", true, false);
    struct Step {
        const char* name;
        std::function<void()> run;
        float volume;
    };
    // Box is heard at 0.5 only when neither mute is set. After "ad ends" the stored mute still
    // holds it at 0, and clearing the stored mute under a running ad must not let it through
    // early.
    const std::vector<Step> steps = {
        {"stored mute", [this] { manager->SetIsSoundsMuted(true); }, 0.0f},
        {"ad starts", [this] { manager->MuteSounds(true); }, 0.0f},
        {"ad ends", [this] { manager->MuteSounds(false); }, 0.0f},
        {"stored unmute", [this] { manager->SetIsSoundsMuted(false); }, 0.5f},
        {"ad starts again", [this] { manager->MuteSounds(true); }, 0.0f},
        {"stored mute and unmute under the ad", [this] {
             manager->SetIsSoundsMuted(true);
             manager->SetIsSoundsMuted(false);
         }, 0.0f},
        {"ad ends again", [this] { manager->MuteSounds(false); }, 0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_FLOAT_EQ(VolumeOf(box), step.volume);
    }
}

TEST_F(SoundManagerTest, TemporaryMuteNeedsTheFamilyEnabled) {
    Make();
    manager->SetIsMusicEnabled(false);
    // A temporary mute requested while the family is disabled is not remembered, so Lobby starts
    // at its full 1.0 once music is enabled again.
    manager->MuteMusic(true);
    manager->SetIsMusicEnabled(true);
    EXPECT_FLOAT_EQ(VolumeOf(manager->PlayMusic("Lobby", true)), 1.0f);
}

TEST_F(SoundManagerTest, PausingSoundsHoldsInGamePlaybacksOnly) {
    Make();
    // Here cream holds a Box playback of the InGame category, while click holds a Pop of the UI
    // category. The pause reaches the first and leaves the second running.
    const Guid cream = manager->PlaySound("Box", false, false);  // 0.5 s
    const Guid click = manager->PlaySound("Pop", false, false);  // UI, 0.5 s
    manager->SetIsSoundsPaused(true);
    // Started during the pause, an InGame sound gets a valid Guid but is held at once.
    const Guid later = manager->PlaySound("Cream", false, false);
    EXPECT_FALSE(manager->GetSourceByPlaybackGuid(cream)->isPlaying());
    EXPECT_FALSE(manager->GetSourceByPlaybackGuid(later)->isPlaying());
    EXPECT_TRUE(manager->GetSourceByPlaybackGuid(click)->isPlaying());
    // 90 frames are 1.5 s, longer than any of these clips. The UI sound ends and is reclaimed,
    // while the held ones keep their sources.
    StepFrames(90);
    EXPECT_FALSE(manager->IsPlaybackActive(click));
    EXPECT_TRUE(manager->IsPlaybackActive(cream));
    EXPECT_TRUE(manager->IsPlaybackActive(later));
    manager->SetIsSoundsPaused(false);
    // Once resumed, the same 1.5 s is enough for the 0.5 s Box and the 1 s Cream to finish.
    StepFrames(90);
    EXPECT_FALSE(manager->IsPlaybackActive(cream));
    EXPECT_FALSE(manager->IsPlaybackActive(later));
}

TEST_F(SoundManagerTest, StoredPausesHoldFromCreation) {
    // Must come before Make(): the manager takes over the stored pause when it is created.
    prefs().Set(SoundManager::MUSIC_PAUSED_KEY, 1);
    Make();
    EXPECT_TRUE(manager->IsMusicPaused());
    // A paused family still accepts the request, unlike a disabled one: the playback exists and
    // waits until the pause is lifted.
    const Guid theme = manager->PlayMusic("Theme", true);
    EXPECT_FALSE(manager->GetSourceByPlaybackGuid(theme)->isPlaying());
    manager->SetIsMusicPaused(false);
    EXPECT_TRUE(manager->GetSourceByPlaybackGuid(theme)->isPlaying());
    prefs().ResetCounts();
    manager->SetIsMusicPaused(true);
    EXPECT_EQ(prefs().SaveCount(), 1);
    EXPECT_FALSE(manager->GetSourceByPlaybackGuid(theme)->isPlaying());
}

TEST_F(SoundManagerTest, OneShotsFollowTheMuteAndNeverPassTheLimit) {
    // Free lasts 5 s and its last value lets it pass the playback limit. Cream has no such
    // permission.
    Make({{"UI", {"Sound/UI/Free"}}, {"InGame", {"Sound/InGame/Cream"}}},
         {{"Sound/UI/Free", 5.0f, 1.0f, true}, {"Sound/InGame/Cream", 1.0f}});
    manager->MuteSounds(true);
    const Guid shot = manager->PlayOneShot("Free", 0.7f);
    EXPECT_FLOAT_EQ(VolumeOf(shot), 0.0f);
    manager->MuteSounds(false);
    // The volume passed to PlayOneShot is the one restored after the mute, so 0.7 comes back and
    // not the config's 1.0.
    EXPECT_FLOAT_EQ(VolumeOf(shot), 0.7f);
    // With the one-shot still running, 24 looping sounds bring the pool to its limit of 25.
    for (int i = 0; i < 24; ++i) manager->PlaySound("Cream", true, false);
    // The config may pass the limit for ordinary plays, never for one-shots.
    EXPECT_TRUE(manager->PlayOneShot("Free", 1.0f).IsEmpty());
    // The argument does not ask to pass the limit, so it is the config's own permission that lets
    // this one in.
    EXPECT_FALSE(manager->PlaySound("Free", false, false).IsEmpty());
}

TEST_F(SoundManagerTest, SoundsSurviveSceneLoads) {
    Make();
    Engine::SceneManager::RegisterScene("Kitchen", [](Engine::Scene) {});
    const Guid theme = manager->PlayMusic("Theme", true);
    Engine::SceneManager::LoadScene("Kitchen");
    StepFrames(2);
    // The pointer must be the same one, which shows that the manager was carried over and not
    // created anew after the load.
    ASSERT_EQ(SoundManager::InstanceIfExist(), manager);
    EXPECT_TRUE(manager->IsPlaybackActive(theme));
    EXPECT_FALSE(manager->PlaySound("Click", false, false).IsEmpty());
}

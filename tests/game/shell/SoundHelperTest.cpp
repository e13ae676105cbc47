/*
 * Exercises the game's sound facade: the stored toggles, playback tracked by Guid, the current
 * music, muting during full-screen ads, and running without a sound manager. The catalogue and the
 * manager's template are set up before any facade is built, and a test owns at most one facade at
 * a time through `helper`. Whether an ad service exists, and whether it is registered before or
 * after the facade, is left to the test, since that decides when the facade subscribes. Expected
 * volumes come from the catalogue: 0.6 for music01, 0.5 for CreamLoop and 1.0 for ClickButtons,
 * which sets none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/locator/Services.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundTemplates.h"
#include "game/shell/SoundHelper.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/SoundCatalogueFixture.h"

using Code::SoundHelper;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using Modules::Sound::SoundManager;
using System::Guid;

class SoundHelperTest : public Testing::SoundCatalogueFixture {
protected:
    void SetUp() override {
        SoundCatalogueFixture::SetUp();
        Modules::General::Services::Reset();
        // The first list sorts the clip paths into groups; in the second, the last number of an
        // entry is its volume, where one is given. Calls use the last part of the path as the key,
        // so "ClickButtons" means Sound/UI/ClickButtons.
        WriteCatalogue({{"UI", {"Sound/UI/ClickButtons"}}, {"InGame", {"Sound/InGame/CreamLoop"}},
                        {"Music", {"Sound/Music/music01", "Sound/Music/musicIngame"}}},
                       {{"Sound/UI/ClickButtons", 0.1f}, {"Sound/InGame/CreamLoop", 1.0f, 0.5f},
                        {"Sound/Music/music01", 10.0f, 0.6f}, {"Sound/Music/musicIngame", 10.0f}});
        Modules::Sound::SoundTemplates::Register();
    }
    void TearDown() override {
        // The facade goes first because it unsubscribes from the ad manager when destroyed, which
        // should happen while services and engine are still up.
        helper.reset();
        Modules::General::Services::Reset();
        SoundCatalogueFixture::TearDown();
    }

    // Registers the same instance that the tests raise events on. Called before Make, it is
    // subscribed to at once; called after, from the next frame on.
    void RegisterAds() {
        ads = std::make_shared<Testing::FakeAdvertisingManager>();
        Modules::General::Services::CreateServiceSingleton<IAdvertisingManager, Testing::FakeAdvertisingManager>(ads);
    }
    // The new facade is constructed before the assignment destroys the old one, so a test that
    // needs a second facade resets `helper` first. The returned reference is good until `helper`
    // is reset or replaced.
    SoundHelper& Make() {
        helper = std::make_unique<SoundHelper>(
            Engine::AssetRef<Engine::Template>(Modules::Sound::SoundTemplates::SoundManagerPath));
        return *helper;
    }
    // Dereferences without a check, so it may be called only once a facade has brought a manager
    // into being.
    static SoundManager& Manager() { return *SoundManager::InstanceIfExist(); }
    // A playback without a source gives -1, which no expectation uses, so a sound that vanished
    // cannot pass for a muted one at 0.
    static float VolumeOf(const Guid& guid) {
        auto* source = Manager().GetSourceByPlaybackGuid(guid);
        return source ? source->volume() : -1.0f;
    }

    std::shared_ptr<Testing::FakeAdvertisingManager> ads;
    std::unique_ptr<SoundHelper> helper;
};

TEST_F(SoundHelperTest, StoredSoundsToggleDecidesWhetherSoundsPlay) {
    struct Case {
        const char* name;
        // Tells "never stored", which counts as on, from "stored off".
        std::optional<bool> stored;
        bool plays;
    };
    const Case cases[] = {{"nothing stored", std::nullopt, true}, {"stored on", true, true}, {"stored off", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        if (c.stored) prefs().Set("sound", *c.stored ? 1 : 0);
        // Clears the counts after the test's own write, so that the save count below belongs to
        // the facade alone.
        prefs().ResetCounts();
        SoundHelper& sound = Make();
        EXPECT_EQ(sound.IsSoundEnabled(), c.plays);
        // A true toggle is written back, without forcing storage.
        EXPECT_EQ(prefs().Current().count("sound") == 1, c.plays || c.stored.has_value());
        EXPECT_EQ(prefs().SaveCount(), 0);
        // With sounds off the answer is no value at all. That differs from an empty Guid, which
        // means that sounds are on but nothing could be played.
        const std::optional<Guid> played = sound.PlaySound("ClickButtons", false);
        EXPECT_EQ(played.has_value(), c.plays);
        if (played) {
            EXPECT_TRUE(sound.IsPlaybackActive(*played));
            sound.StopSound(played);
            EXPECT_FALSE(sound.IsPlaybackActive(*played));
        } else {
            sound.StopSound(played);  // no value: nothing
        }
        helper.reset();
    }
}

TEST_F(SoundHelperTest, TogglesActOnLaterRequestsOnly) {
    SoundHelper& sound = Make();
    // Dereferencing the result relies on nothing being stored, which leaves both toggles on.
    const Guid cream = *sound.PlaySound("CreamLoop", true);
    sound.PlayMusic("music01");
    const Guid music = *sound.CurrentlyPlayingMusic();
    sound.IsSoundEnabled(false);
    sound.isMusicEnabled(false);
    EXPECT_EQ(prefs().SaveCount(), 0);
    EXPECT_TRUE(sound.IsPlaybackActive(cream));
    EXPECT_TRUE(sound.IsPlaybackActive(music));
    EXPECT_FALSE(sound.PlaySound("ClickButtons", false).has_value());
    // With music off, PlayMusic leaves the music and the current one as they are.
    sound.PlayMusic("musicIngame");
    // The refused request neither replaces nor clears the current music. Had it stopped music01
    // first, turning music off would have cut off the track that was playing.
    EXPECT_EQ(sound.CurrentlyPlayingMusic(), music);
    EXPECT_TRUE(sound.IsPlaybackActive(music));
    EXPECT_TRUE(Manager().ActiveSoundsGuidsByKey("musicIngame").empty());
}

TEST_F(SoundHelperTest, CurrentMusicFollowsPlaysAndStops) {
    SoundHelper& sound = Make();
    struct Step {
        const char* name;
        std::function<void()> run;
        bool hasCurrent;
    };
    Guid first;
    // The steps build on one another, so their order matters: each starts from the current music
    // that the one before left.
    const std::vector<Step> steps = {
        {"play", [&] { sound.PlayMusic("music01"); first = *sound.CurrentlyPlayingMusic(); }, true},
        {"play another: the first stops", [&] {
             sound.PlayMusic("musicIngame");
             EXPECT_FALSE(sound.IsPlaybackActive(first));
         }, true},
        {"stopped elsewhere, then stopped by Guid", [&] {
             // The manager stops the music without the facade knowing, so the facade still holds
             // the old Guid. Stopping by that Guid must clear it even though the playback has
             // already ended.
             const Guid current = *sound.CurrentlyPlayingMusic();
             Manager().StopMusic();
             sound.StopSound(current);
         }, false},
        {"a key the catalogue lacks", [&] { sound.PlayMusic("music99"); }, true},
        {"fading the empty Guid does nothing", [&] {
             // The failed play just before left an empty Guid as the current music. It has a
             // value, so `hasCurrent` is true, but there is no playback behind it to fade.
             EXPECT_TRUE(sound.CurrentlyPlayingMusic()->IsEmpty());
             sound.FadeOutCurrentlyPlayingMusic(1.0f);
         }, true},
        {"stop music", [&] { sound.StopMusic(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(sound.CurrentlyPlayingMusic().has_value(), step.hasCurrent);
    }
}

TEST_F(SoundHelperTest, FadedMusicKeepsPlayingSilentlyAndStaysCurrent) {
    SoundHelper& sound = Make();
    sound.PlayMusic("music01");
    const Guid music = *sound.CurrentlyPlayingMusic();
    sound.FadeOutCurrentlyPlayingMusic(0.5f);
    // Sixty frames outlast the half-second fade. The playback is still active afterwards at volume
    // 0, so a fade alone does not end it and StopMusic is still needed.
    StepFrames(60);
    EXPECT_TRUE(sound.IsPlaybackActive(music));
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    EXPECT_EQ(sound.CurrentlyPlayingMusic(), music);
    sound.StopMusic();
    EXPECT_FALSE(sound.IsPlaybackActive(music));
}

TEST_F(SoundHelperTest, FullScreenAdsMuteWhileTheyShow) {
    RegisterAds();
    SoundHelper& sound = Make();
    sound.PlayMusic("music01");
    const Guid music = *sound.CurrentlyPlayingMusic();
    const Guid cream = *sound.PlaySound("CreamLoop", true);
    struct Case {
        const char* name;
        bool show;
        AdModule module;
        AdActionResultType result;
        bool muted;
    };
    // The rows run as one sequence and share the mute state. Only a successful show of a video or
    // interstitial mutes, and its hide unmutes whatever the result, Skip and Error included. A
    // banner changes nothing either way: when it hides while the video is up, the sound stays
    // muted.
    const Case cases[] = {
        {"banner shows", true, AdModule::Banner, AdActionResultType::Success, false},
        {"video fails to show", true, AdModule::RewardedVideo, AdActionResultType::Error, false},
        {"video shows", true, AdModule::RewardedVideo, AdActionResultType::Success, true},
        {"banner hides", false, AdModule::Banner, AdActionResultType::Success, true},
        {"video hides, skipped", false, AdModule::RewardedVideo, AdActionResultType::Skip, false},
        {"interstitial shows", true, AdModule::Interstitial, AdActionResultType::Success, true},
        {"interstitial hides with an error", false, AdModule::Interstitial, AdActionResultType::Error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.show)
            ads->RaiseShow(c.module, c.result);
        else
            ads->RaiseHide(c.module, c.result);
        // Unmuting has to bring back each sound's own volume, 0.6 and 0.5, and not one common
        // value.
        EXPECT_FLOAT_EQ(VolumeOf(music), c.muted ? 0.0f : 0.6f);
        EXPECT_FLOAT_EQ(VolumeOf(cream), c.muted ? 0.0f : 0.5f);
    }
    // A sound played during the ad starts silent and is heard once the ad is gone.
    ads->RaiseShow(AdModule::RewardedVideo, AdActionResultType::Success);
    const Guid click = *sound.PlaySound("ClickButtons", true);
    EXPECT_FLOAT_EQ(VolumeOf(click), 0.0f);
    ads->RaiseHide(AdModule::RewardedVideo, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(click), 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f);
}

TEST_F(SoundHelperTest, AnAdManagerRegisteredLaterIsWatchedFromTheNextFrame) {
    SoundHelper& sound = Make();
    sound.PlayMusic("music01");
    const Guid music = *sound.CurrentlyPlayingMusic();
    StepFrames(2);
    RegisterAds();
    // This event is lost, not kept: the facade looks for the ad manager again on the next frame,
    // and a show raised before that is not replayed. The test therefore raises it a second time.
    ads->RaiseShow(AdModule::Interstitial, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f) << "not yet subscribed";
    StepFrames(1);
    ads->RaiseShow(AdModule::Interstitial, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    EXPECT_EQ(ads->OnAdShow().Count(), 1u);
}

TEST_F(SoundHelperTest, ASoftRestartKeepsOneManagerAndOneSubscription) {
    RegisterAds();
    Make();
    helper.reset();  // the discarded environment's facade
    SoundHelper& again = Make();
    // The sound manager outlives the facade that created it, and the next facade takes it over. A
    // second manager or a leftover subscription would show as a count of 2.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(ads->OnAdShow().Count(), 1u);
    EXPECT_EQ(ads->OnAdHide().Count(), 1u);
    again.PlayMusic("music01");
    ads->RaiseShow(AdModule::RewardedVideo, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(*again.CurrentlyPlayingMusic()), 0.0f);
    helper.reset();
    EXPECT_EQ(ads->OnAdShow().Count(), 0u);
}

TEST_F(SoundHelperTest, PersonalDataDeletionTurnsSoundsOffWithoutWriting) {
    prefs().Set("sound", 1);
    SoundHelper& sound = Make();
    // Building the facade may write a true toggle back, so the counts are cleared after Make and
    // not before.
    prefs().ResetCounts();
    sound.MuteSoundsWithoutStoring();
    EXPECT_FALSE(sound.PlaySound("ClickButtons", false).has_value());
    // The player's stored choice stays as it was; the sounds are off only in this facade.
    EXPECT_EQ(prefs().WriteCount(), 0);
}

TEST_F(SoundHelperTest, WithoutAManagerSoundsAnswerTheEmptyGuid) {
    struct Case {
        const char* name;
        std::string path;
        // Having no manager configured is a mere warning, while a configured path that leads
        // nowhere is an error.
        Engine::LogType logged;
    };
    const Case cases[] = {
        {"none configured", "", Engine::LogType::Warning},
        {"a template that is not there", "Sound/Gone", Engine::LogType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        helper = std::make_unique<SoundHelper>(Engine::AssetRef<Engine::Template>(c.path));
        EXPECT_FALSE(SoundHelper::InstanceIfExist());
        EXPECT_TRUE(log().Contains(c.logged, "the game plays no sound"));
        const std::optional<Guid> played = helper->PlaySound("ClickButtons", false);
        // The sounds are on, so the answer has a value, but an empty one. Callers can pass it to
        // StopSound like any other Guid.
        ASSERT_TRUE(played.has_value());
        EXPECT_TRUE(played->IsEmpty());
        helper->StopSound(played);
        helper.reset();
    }
}

/*
 * Looks below SoundManager at the pool that lends audio sources to playbacks: its limit, source
 * names, reclaiming of finished sounds, and fades. Playbacks are started through the manager,
 * frames are stepped at 60 to the second, and the pool's managed and free lists are then
 * inspected. A source stays managed once created and moves to the free list when its playback
 * ends, so it can later serve another Guid. Anything tied to the old Guid, such as a running fade,
 * therefore has to end before the source is lent again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/sound/EngineAudioSourceWrapper.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSourceContainer.h"
#include "tests/support/SoundCatalogueFixture.h"

using Modules::Sound::EngineAudioSourceWrapper;
using Modules::Sound::IAudioSourceWrapper;
using Modules::Sound::SoundManager;
using Modules::Sound::SoundsSourceController;
using SourcePool = Modules::Sound::SoundSourceContainer<EngineAudioSourceWrapper>;
using System::Guid;

class SoundSourcePoolTest : public Testing::SoundCatalogueFixture {
protected:
    void SetUp() override {
        SoundCatalogueFixture::SetUp();
        WriteCatalogue(DefaultContainers(), DefaultSounds());
        manager = MakeManager();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the manager without checking it.
        ASSERT_NE(manager, nullptr);
    }

    // Valid only for a controller whose simple container is a pool of EngineAudioSourceWrapper,
    // since the cast result is dereferenced directly.
    static SourcePool& PoolOf(const Engine::Ref<SoundsSourceController>& controller) {
        return *dynamic_cast<SourcePool*>(controller->simpleSourceContainer());
    }
    SourcePool& sounds() { return PoolOf(manager->soundController); }
    // Returns -1 for a Guid without a source, to keep an ended playback distinct from a silent
    // one.
    float VolumeOf(const Guid& guid) {
        IAudioSourceWrapper* source = manager->GetSourceByPlaybackGuid(guid);
        return source ? source->volume() : -1.0f;
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundSourcePoolTest, LimitRefusesTheTwentySixthUnlessIgnored) {
    struct Case {
        const char* name;
        int running;
        bool ignore;
        bool served;
        std::size_t sourcesAfter;
    };
    // The limit is 25 running at once. Sources are kept between cases, so the order matters: the
    // first case creates 25, the second reuses them and is refused, and the third adds a 26th.
    // With the last case first, the others would see 26 sources.
    const Case cases[] = {
        {"24 running", 24, false, true, 25},
        {"25 running", 25, false, false, 25},
        {"25 running, limit ignored", 25, true, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.running; ++i) ASSERT_FALSE(manager->PlaySound("Cream", true, false).IsEmpty());
        const Guid guid = manager->PlaySound("Cream", true, c.ignore);
        EXPECT_EQ(!guid.IsEmpty(), c.served);
        EXPECT_EQ(sounds().ManagedSources().size(), c.sourcesAfter);
        // Switching sounds off stops all that are running, and switching them on lets the next
        // case start from none. The sources stay in the pool.
        manager->SetIsSoundsEnabled(false);
        manager->SetIsSoundsEnabled(true);
    }
    // A playback that passed the limit counts against ordinary requests.
    for (int i = 0; i < 24; ++i) manager->PlaySound("Cream", true, false);
    // 24 ordinary sounds and this one make 25, so the ordinary request that follows is refused.
    EXPECT_FALSE(manager->PlaySound("Cream", true, true).IsEmpty());
    EXPECT_TRUE(manager->PlaySound("Cream", true, false).IsEmpty());
}

TEST_F(SoundSourcePoolTest, SourcesAreNumberedFromZeroInEachPool) {
    manager->PlaySound("Click", false, false);
    manager->PlaySound("Pop", false, false);
    manager->PlayMusic("Theme", true);
    ASSERT_EQ(sounds().ManagedSources().size(), 2u);
    ASSERT_EQ(PoolOf(manager->musicController).ManagedSources().size(), 1u);
    const std::string first = "EngineAudioSourceWrapper_AudioSource_0";
    EXPECT_EQ(sounds().ManagedSources()[0]->boundSource()->gameObject()->name(), first);
    EXPECT_EQ(sounds().ManagedSources()[1]->boundSource()->gameObject()->name(), "EngineAudioSourceWrapper_AudioSource_1");
    // The music pool counts on its own, so its first source has the same name as the first one in
    // the sound pool.
    EXPECT_EQ(PoolOf(manager->musicController).ManagedSources()[0]->boundSource()->gameObject()->name(), first);
    EXPECT_EQ(sounds().ManagedSources()[0]->boundSource()->transform()->parent(), manager->soundController->transform());
}

TEST_F(SoundSourcePoolTest, FinishedPlaybacksAreReclaimedUnlessLoopingOrPaused) {
    const Guid click = manager->PlaySound("Click", false, false);   // 0.1 s
    const Guid paused = manager->PlaySound("Pop", false, false);    // 0.5 s
    const Guid looping = manager->PlaySound("Cream", true, false);  // 1 s, loops
    manager->PlayPauseSound(paused, true);
    StepFrames(2);
    EXPECT_TRUE(manager->IsPlaybackActive(click));
    StepFrames(6);  // 0.133 s: the click ended in this frame's clock step, before the pass
    EXPECT_FALSE(manager->IsPlaybackActive(click));
    EXPECT_TRUE(manager->ActiveSoundsGuidsByKey("Click").empty());
    ASSERT_EQ(sounds().FreeSources().size(), 1u);
    // A source waiting in the free list is switched off.
    EXPECT_FALSE(sounds().FreeSources().front()->isEnabled());

    // Two more seconds, well past the 0.5 s Pop and the 1 s Cream. The paused and the looping
    // playback must both keep their sources.
    StepFrames(120);
    EXPECT_TRUE(manager->IsPlaybackActive(paused));
    EXPECT_TRUE(manager->IsPlaybackActive(looping));
    manager->PlayPauseSound(paused, false);
    // 40 frames are about 0.67 s, enough for the resumed 0.5 s Pop to end.
    StepFrames(40);
    EXPECT_FALSE(manager->IsPlaybackActive(paused));
    EXPECT_TRUE(manager->IsPlaybackActive(looping));
    // Given back at the end of the free list, in the order they came back.
    ASSERT_EQ(sounds().FreeSources().size(), 2u);
    // Pop got the second source created, index 1, and came back after the click, so it is also
    // second in the free list.
    EXPECT_EQ(sounds().FreeSources()[1], sounds().ManagedSources()[1].get());
}

TEST_F(SoundSourcePoolTest, ReturningToThePoolFreesEverySourceInCreationOrder) {
    manager->PlaySound("Click", false, false);
    const Guid pop = manager->PlaySound("Pop", false, false);
    manager->PlaySound("Cream", true, false);
    // Frees the middle source first. Merely appending the others would give the order 1, 0, 2, but
    // returning the controller to the pool must leave 0, 1, 2.
    manager->StopSound(pop);
    manager->soundController->OnReturnToPool();
    EXPECT_FALSE(manager->soundController->IsAnyPlaybackActive());
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(Modules::Sound::MusicCategory::InGame).empty());
    ASSERT_EQ(sounds().FreeSources().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sounds().FreeSources()[i], sounds().ManagedSources()[i].get());
}

TEST_F(SoundSourcePoolTest, StoppingDuringAFadeCompletesTheFadeWhileTheSourceIsStillItsOwn) {
    const Guid theme = manager->PlayMusic("Theme", true);
    int completions = 0;
    bool activeAtCompletion = false;
    float volumeAtCompletion = -1.0f;
    // Records the state during the callback itself, since the playback is already gone once
    // StopSound returns.
    manager->FadeOutSoundByGuid(theme, 2.0f, System::Action<Guid>([&](Guid guid) {
                                    ++completions;
                                    activeAtCompletion = manager->IsPlaybackActive(guid);
                                    volumeAtCompletion = VolumeOf(guid);
                                }));
    // Half a second into a fade of 2 s, so the volume must lie strictly between its ends.
    StepFrames(30);
    const float midway = VolumeOf(theme);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.6f);
    // Stopping first takes the fade to its end, so the callback sees volume 0 and a playback that
    // is still active. Only then is the source given up.
    manager->StopSound(theme);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(activeAtCompletion);
    EXPECT_FLOAT_EQ(volumeAtCompletion, 0.0f);
    EXPECT_FALSE(manager->IsPlaybackActive(theme));
    // Runs far beyond the planned end of the fade, to show that the completion does not fire a
    // second time.
    StepFrames(200);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundSourcePoolTest, FadeOutKeepsThePlaybackRunningSilently) {
    const Guid theme = manager->PlayMusic("Theme", true);
    manager->FadeOutSoundByGuid(theme, 0.5f);
    // One second, twice the length of the fade. Reaching volume 0 does not stop the playback, so
    // its source stays taken.
    StepFrames(60);
    EXPECT_TRUE(manager->IsPlaybackActive(theme));
    EXPECT_FLOAT_EQ(VolumeOf(theme), 0.0f);
    EXPECT_TRUE(manager->GetSourceByPlaybackGuid(theme)->isPlaying());
}

TEST_F(SoundSourcePoolTest, OldFadeNeverTouchesASourceLentToANewPlayback) {
    const Guid pop = manager->PlaySound("Pop", false, false);  // 0.5 s
    IAudioSourceWrapper* source = manager->GetSourceByPlaybackGuid(pop);
    int completions = 0;
    // The fade is planned for 3 s but the clip lasts only 0.5 s, so the source is reclaimed with
    // the fade unfinished.
    manager->ChangeVolumeSmoothly(pop, 0.2f, 3.0f, System::Action<Guid>([&](Guid) { ++completions; }));
    StepFrames(40);  // the pop ended and was reclaimed mid-fade
    ASSERT_FALSE(manager->IsPlaybackActive(pop));
    // Reclaiming ends the fade as an explicit stop does, with one completion.
    EXPECT_EQ(completions, 1);

    const Guid click = manager->PlaySound("Click", false, false);
    // The new playback has to receive the very same source, or the volume check below would prove
    // nothing.
    ASSERT_EQ(manager->GetSourceByPlaybackGuid(click), source);
    // Three frames are 0.05 s, so the 0.1 s click is still running. A surviving fade would have
    // pulled its volume below 1.0 by now.
    StepFrames(3);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundSourcePoolTest, FadeInAndActionsRunOnRealTime) {
    const Guid box = manager->PlaySound("Box", true, false);
    // Stops scaled game time, so the fade and the action can advance only if they follow real
    // time.
    Engine::Time::SetTimeScale(0.0f);
    manager->FadeInSoundByGuid(box, 0.8f, 0.5f);
    // A fade-in drops the volume to 0 at once, before any frame has passed, and then climbs to the
    // given 0.8 instead of Box's own 0.5.
    EXPECT_FLOAT_EQ(VolumeOf(box), 0.0f);
    std::vector<double> steps;
    manager->RunActionForSoundByGuid(box, System::Action<IAudioSourceWrapper&, double>(
                                              [&](IAudioSourceWrapper&, double t) { steps.push_back(t); }),
                                     0.5f);
    StepFrames(40);
    EXPECT_FLOAT_EQ(VolumeOf(box), 0.8f);
    ASSERT_FALSE(steps.empty());
    // The action receives its progress as a fraction, and the last call gets exactly 1.0 although
    // 0.5 s need not end on a frame.
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundSourcePoolTest, ReclaimWithoutALiveManagerSkipsTheCall) {
    manager->PlaySound("Click", false, false);
    // Takes its own reference before the manager is destroyed, as the controller can no longer be
    // reached through it afterwards.
    Engine::Ref<SoundsSourceController> controller = manager->soundController;
    Engine::Object::Destroy(manager);
    ASSERT_EQ(SoundManager::InstanceIfExist(), nullptr);
    // 20 frames outlast the 0.1 s click, so the controller reclaims it with no manager left to
    // tell.
    StepFrames(20);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->IsAnyPlaybackActive());
    // The source still reaches the free list: the pool's own bookkeeping does not depend on the
    // manager.
    EXPECT_EQ(PoolOf(controller).FreeSources().size(), 1u);
}

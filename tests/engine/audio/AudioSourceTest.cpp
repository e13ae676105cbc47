/*
 * Checks how AudioSource keeps its playback time and decides when a sound has ended. Tests build a
 * source on its own game object, start it and step the engine in frames of fixed length, so most
 * expectations come down to counting frames. Clip length, pitch, looping, pausing and the enabled
 * state act on the source itself, while the listener's pause and volume apply on top.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

// A one-second clip ends on its tenth frame. 0.1 has no exact binary form, so running times are
// compared with a tolerance.
constexpr float kFrame = 0.1f;

class AudioSourceTest : public Testing::EngineFixture {
protected:
    AudioSource* MakeSource(float seconds, bool loop = false) {
        // The component is enabled before it has a clip, so playOnAwake starts nothing and the
        // tests call Play themselves. The returned pointer is good until the game object is
        // destroyed.
        auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("clip", seconds));
        source->SetLoop(loop);
        return source;
    }
    void Frames(int count) { StepFrames(count, kFrame); }
};

TEST_F(AudioSourceTest, ClipFactsComeFromSamplesAndRate) {
    // 22050 samples at 44100 per second last 0.5 s; the two channels do not halve that, since
    // samples are counted per channel. The other way round, 1.5 s at 48000 gives 72000 samples.
    AudioClip clip("Coins", 22050, 44100, 2);
    EXPECT_EQ(clip.name(), "Coins");
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.channels(), 2);
    auto made = AudioClip::Create("Loop", 1.5f, 48000);
    EXPECT_EQ(made->samples(), 72000);
    // A negative sample count and a zero rate give length 0 and a logged error instead of a
    // division by zero.
    AudioClip broken("Broken", -5, 0);
    EXPECT_EQ(broken.length(), 0.0f);
    EXPECT_TRUE(log().ContainsError("bad format"));
}

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEndAndTimeFollowsTheFrames) {
    auto* source = MakeSource(1.0f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(4);
    EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
    // 0.4 s at 44100 samples per second is 17640.
    EXPECT_EQ(source->timeSamples(), 17640);
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    // Reaching the end rewinds, so a finished source reads 0 and not the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedSourcesHoldTheirPlaceAndResume) {
    auto* source = MakeSource(1.0f);
    source->Play();
    Frames(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frames(20);
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The 20 paused frames do not count: 3 + 6 frames make 0.9 s, and the next one reaches the
    // end.
    Frames(6);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    // Pausing a stopped source does nothing, and Play starts over.
    source->Pause();
    EXPECT_FALSE(source->isPaused());
    source->Play();
    Frames(5);
    // Play on a source that is already running starts it again from 0 rather than carrying on.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchScalesTheClock) {
    const struct {
        float pitch;
        int framesToEnd;
    } cases[] = {{2.0f, 5}, {0.5f, 20}, {3.0f, 4}, {-1.0f, 10}};
    // A frame covers 0.1 s times the size of the pitch. At 3.0 three frames reach 0.9 s and the
    // fourth passes the end, hence 4; at -1.0 the clip takes 10 frames, as it would at 1.0.
    // Checking one frame before the end catches a clip that stops early.
    for (const auto& c : cases) {
        auto* source = MakeSource(1.0f);
        source->SetPitch(c.pitch);
        source->Play();
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
    }
    // Pitch 0 freezes the clock, so the clip does not end and still counts as playing. A pitch
    // above 3 is cut to 3.
    auto* held = MakeSource(1.0f);
    held->SetPitch(0.0f);
    held->Play();
    Frames(50);
    EXPECT_TRUE(held->isPlaying());
    held->SetPitch(7.0f);
    EXPECT_EQ(held->pitch(), 3.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndTimeScaleDoesNotMatter) {
    auto* source = MakeSource(0.5f, true);
    source->Play();
    Time::SetTimeScale(0.0f);
    // Seven frames make 0.7 s, which wraps past the 0.5 s length to 0.2 s. With the time scale at
    // 0, a clock on scaled time would still read 0.
    Frames(7);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipToTheirOwnEnd) {
    auto* source = MakeSource(1.0f);
    auto shot = AudioClip::Create("Click", 0.25f);
    // The first shot starts at 0 s and the second at 0.2 s. The third frame takes the first past
    // its 0.25 s, while the second has run 0.1 s and needs two more frames after the pause. A
    // source with only one-shots running counts as playing.
    source->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1);
    Frames(2);
    source->PlayOneShot(shot);
    EXPECT_EQ(source->oneShotCount(), 2);
    Frames(1);
    EXPECT_EQ(source->oneShotCount(), 1);  // the first ended at 0.25 s
    source->Pause();
    Frames(10);
    EXPECT_EQ(source->oneShotCount(), 1);
    source->UnPause();
    Frames(2);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);  // the clip itself never played

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log().ContainsError("null AudioClip"));
    source->PlayOneShot(shot);
    // Stop drops running one-shots along with the clip.
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    auto* source = MakeSource(1.0f);
    source->Play();
    // Deactivating the game object disables its source, which stops it rather than pausing it.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source cannot play
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());  // playOnAwake
    // With playOnAwake off, the same cycle ends in silence: disabling stopped the source and
    // enabling no longer starts it.
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    // A destroyed source is no longer stepped (the frame loop must not touch freed memory).
    source->Play();
    Object::Destroy(source->gameObject());
    Frames(3);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryClockButThoseIgnoringIt) {
    auto* normal = MakeSource(1.0f);
    auto* menu = MakeSource(1.0f);
    menu->SetIgnoreListenerPause(true);
    normal->Play();
    menu->Play();
    // Unlike the source's own Pause, this leaves isPlaying true; only the clock stands still, and
    // it goes on from the same place afterwards.
    AudioListener::SetPause(true);
    Frames(3);
    EXPECT_EQ(normal->time(), 0.0f);
    EXPECT_TRUE(normal->isPlaying());
    EXPECT_NEAR(menu->time(), 0.3f, 1e-5f);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_NEAR(normal->time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, EffectiveVolumeCombinesSourceGroupAndListener) {
    auto* source = MakeSource(1.0f);
    auto group = std::make_shared<AudioMixerGroup>("Sounds");
    source->SetOutputAudioMixerGroup(group);
    source->SetVolume(0.5f);
    group->SetVolume(0.5f);
    AudioListener::SetVolume(0.8f);
    // The three volumes multiply: 0.5 * 0.5 * 0.8 = 0.2. A mute on the source or on its group
    // brings the product to 0.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.2f);
    source->SetMute(true);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    source->SetMute(false);
    group->SetMute(true);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Sounds");
    // A source's volume tops out at 1, so 4 is stored as 1.
    source->SetVolume(4.0f);
    EXPECT_EQ(source->volume(), 1.0f);
}

}  // namespace

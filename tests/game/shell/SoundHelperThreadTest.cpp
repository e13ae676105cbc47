/*
 * Raises ad events on a second thread and reads the music's volume on the main thread before and
 * after a frame, which is when such events take effect. SetUp registers the ad service before it
 * builds the facade, so the subscription exists from the start, and it starts music01, whose
 * catalogue volume of 0.6 is the audible value in the checks. The last case destroys the facade
 * while events are still being raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "framework/core/locator/Services.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundTemplates.h"
#include "game/shell/SoundHelper.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/SoundCatalogueFixture.h"

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using Modules::Sound::SoundManager;

// Ad kits may report on their own threads: the facade mutes on the main thread, in the order
// the events were raised.
class SoundHelperThreadTest : public Testing::SoundCatalogueFixture {
protected:
    void SetUp() override {
        SoundCatalogueFixture::SetUp();
        Modules::General::Services::Reset();
        WriteCatalogue({{"Music", {"Sound/Music/music01"}}}, {{"Sound/Music/music01", 10.0f, 0.6f}});
        Modules::Sound::SoundTemplates::Register();
        ads = std::make_shared<Testing::FakeAdvertisingManager>();
        Modules::General::Services::CreateServiceSingleton<IAdvertisingManager, Testing::FakeAdvertisingManager>(ads);
        helper = std::make_unique<Code::SoundHelper>(
            Engine::AssetRef<Engine::Template>(Modules::Sound::SoundTemplates::SoundManagerPath));
        helper->PlayMusic("music01");
    }
    void TearDown() override {
        // Destroyed before the services are reset, so that it can unsubscribe from an ad manager
        // that is still registered.
        helper.reset();
        Modules::General::Services::Reset();
        SoundCatalogueFixture::TearDown();
    }
    // Needs a current music, as it dereferences the Guid unchecked. A lost source reads as -1 and
    // so cannot be mistaken for silence.
    float MusicVolume() {
        auto* source = SoundManager::InstanceIfExist()->GetSourceByPlaybackGuid(*helper->CurrentlyPlayingMusic());
        return source ? source->volume() : -1.0f;
    }
    // Joins before returning, so the event has been fully raised by then and the order of calls in
    // a test is the order of events. The join also keeps the captured references valid for the
    // thread's whole life.
    void RaiseOnAnotherThread(bool show, AdModule module, AdActionResultType result) {
        std::thread kit([&] {
            if (show)
                ads->RaiseShow(module, result);
            else
                ads->RaiseHide(module, result);
        });
        kit.join();
    }

    std::shared_ptr<Testing::FakeAdvertisingManager> ads;
    std::unique_ptr<Code::SoundHelper> helper;
};

TEST_F(SoundHelperThreadTest, AdEventsFromAKitThreadMuteOnTheMainThread) {
    RaiseOnAnotherThread(true, AdModule::RewardedVideo, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f) << "nothing is touched off the main thread";
    StepFrames(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    RaiseOnAnotherThread(false, AdModule::RewardedVideo, AdActionResultType::Success);
    StepFrames(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
}

TEST_F(SoundHelperThreadTest, AHideOnTheMainThreadWaitsForAShowStillOnItsWay) {
    RaiseOnAnotherThread(true, AdModule::Interstitial, AdActionResultType::Success);
    // The show is still waiting for a frame, so the hide must queue behind it although it comes
    // from the main thread. Applied at once, it would find nothing to undo, and the show would
    // then mute the music for good: 0 after the frame where 0.6 is expected.
    ads->RaiseHide(AdModule::Interstitial, AdActionResultType::Success);
    StepFrames(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f) << "the hide came last";
}

TEST_F(SoundHelperThreadTest, EventsArrivingAfterTheFacadeWentDoNothing) {
    // How many of the 200 events come before, during or after the reset differs from run to run.
    // The thread uses only `ads`, which the fixture keeps alive until after the join.
    std::thread kit([this] {
        for (int i = 0; i < 200; ++i) ads->RaiseShow(AdModule::RewardedVideo, AdActionResultType::Success);
    });
    helper.reset();
    kit.join();
    // Runs whatever the events left waiting for the main thread, now that the facade is gone.
    // There is no value to compare; getting through without a crash or a hang is the result.
    StepFrames(1);
    SUCCEED();
}

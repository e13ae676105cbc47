#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/java/Phone.h"
#include "services/ads_analytics/AdvertisingManagerSwirlwell.h"
#include "services/ads_analytics/InactivityTimer.h"
#include "tests/support/AdManagerFixture.h"
#include "tests/support/RecordingAnalyticsStatic.h"

namespace {

using Modules::Advertising::AdvertisingManagerSwirlwell;
using Modules::Advertising::InactivityTimer;

class AdvertisingManagerThreadsTest : public Testing::AdManagerFixture {};

// The leave event comes on the platform's thread: the manager only notes it there; the report and
// the after-background window happen on the main thread, before the return is handled.
TEST_F(AdvertisingManagerThreadsTest, ALeaveFromAnotherThreadIsHandledOnTheMainThreadBeforeTheReturn) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    asset->isNeedShowInterstitialAfterBackground = true;
    auto recorder = Engine::GameObject::Create("Analytics")->AddComponent<Testing::RecordingAnalyticsStatic>()->recorder;
    auto manager = AdvertisingManagerSwirlwell::Create();
    Start(*manager);
    InactivityTimer* timer = InactivityTimer::Instance();

    for (int round = 0; round < 20; ++round) {
        std::thread platform([] {
            Engine::Phone::SetVisible(false);
            Engine::Phone::Flush();
        });
        // Handlers come and go on the main thread while the event is raised.
        for (int i = 0; i < 50; ++i) {
            System::Action<AdModule, Result> handler([](AdModule, Result) {});
            manager->OnAdHide().Add(handler);
            manager->OnAdHide().Remove(handler);
        }
        platform.join();
        if (round == 0) {
            EXPECT_TRUE(recorder->EventsNamed("video_ads_available").empty()) << "nothing sent on the platform's thread";
            EXPECT_FALSE(timer->InterstitialBackgroundTimerAvailable());
        }
        Engine::Phone::SetVisible(true);
        Engine::Phone::Flush();
        StepFrames(2);
        if (round == 0) {
            EXPECT_EQ(recorder->EventsNamed("video_ads_available").size(), 1u);
            EXPECT_TRUE(timer->InterstitialBackgroundTimerAvailable());
        }
    }
    EXPECT_EQ(recorder->EventsNamed("video_ads_available").size(), 1u) << "20 rounds within one 10-second window";
    manager.reset();
}

}  // namespace

/*
 * Checks that a network's start result, reported on a worker thread, reaches the interstitial
 * controller when the main thread's queue is drained. The fake network holds its start, so the
 * test chooses when and from which thread the result comes. Joining the thread before the drain
 * fixes the order of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "runtime/MainThread.h"
#include "services/ads_analytics/InterstitialController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/RecordingAdTracker.h"

namespace {

using Modules::Advertising::InterstitialController;
using Testing::FakeAdNetworkService;
using Status = FakeAdNetworkService::Status;

class AdControllersThreadsTest : public Testing::EngineFixture {
protected:
    std::shared_ptr<FakeAdNetworkService> network = std::make_shared<FakeAdNetworkService>("net");
    std::shared_ptr<Testing::RecordingAdTracker> tracker = std::make_shared<Testing::RecordingAdTracker>();
};

TEST_F(AdControllersThreadsTest, AStartReportedOnAnotherThreadAddsTheEntryOnTheMainThread) {
    InterstitialController controller;
    network->HoldStart();
    controller.Initialize({network}, tracker);
    std::thread reporter([this] { network->Report(Status::Success); });
    reporter.join();
    // The join shows that the report is finished, so an empty list means the result is waiting in
    // the queue, not that the thread was late.
    EXPECT_TRUE(controller.AdvertisingServiceInfos().empty());

    System::MainThread::Drain();
    ASSERT_EQ(controller.AdvertisingServiceInfos().size(), 1u);
    network->Interstitial().Load();
    EXPECT_TRUE(controller.IsInterstitialAvailable());
}

TEST_F(AdControllersThreadsTest, AStartArrivingAfterTheControllerIsGoneIsDropped) {
    {
        InterstitialController controller;
        network->HoldStart();
        controller.Initialize({network}, tracker);
        std::thread reporter([this] { network->Report(Status::Success); });
        reporter.join();
    }
    // The report was queued while the controller lived and is drained after its scope has ended,
    // so handling it must not reach the destroyed object.
    EXPECT_NO_THROW(System::MainThread::Drain());
    EXPECT_EQ(network->OnServiceInitialized().Count(), 0u);
    EXPECT_EQ(network->Interstitial().OnAdShow().Count(), 0u);
}

TEST_F(AdControllersThreadsTest, TwoThreadsReportingAtOnceAddOneEntry) {
    InterstitialController controller;
    network->HoldStart();
    controller.Initialize({network}, tracker);
    std::thread first([this] { network->Report(Status::Success); });
    std::thread second([this] { network->Report(Status::Success); });
    first.join();
    second.join();
    // Both reports are in before this drain; the second success must not add a duplicate.
    System::MainThread::Drain();
    EXPECT_EQ(controller.AdvertisingServiceInfos().size(), 1u);
}

}  // namespace

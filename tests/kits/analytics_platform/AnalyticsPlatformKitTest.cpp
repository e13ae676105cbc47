/*
 * Checks the analytics kit against its simulator: a test calls the public functions, then reads
 * back what the simulator recorded and what was written to the outbox.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kits/analytics_platform/AnalyticsPlatform.h"
#include "kits/analytics_platform/Simulator.h"
#include "kits/common/Outbox.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::AnalyticsPlatform;

class AnalyticsPlatformKitTest : public Testing::DataFolderFixture {};

TEST_F(AnalyticsPlatformKitTest, TheDependencyCheckAnswersTheScriptedStatus) {
    // Without a script the answer is Available; the scripted status applies to the checks made
    // after it is set.
    EXPECT_EQ(AnalyticsPlatform::CheckAndFixDependenciesAsync().Result(), DependencyStatus::Available);
    Simulator::SetDependencyStatus(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(AnalyticsPlatform::CheckAndFixDependenciesAsync().Result(), DependencyStatus::UnavailableMissing);
    // Both checks are counted, so the first answer is not reused for the second call.
    EXPECT_EQ(Simulator::DependencyChecks(), 2);
    EXPECT_EQ(Kits::Outbox::Lines("analytics_platform").back()["answer"], "UnavailableMissing");
}

TEST_F(AnalyticsPlatformKitTest, EventsKeepTheirParameterKindsAndOrder) {
    AnalyticsPlatform::LogEvent("tapped");
    AnalyticsPlatform::LogEvent("purchase", {{"value", 0.25}, {"count", std::int64_t{3}}, {"currency", std::string("USD")}});
    const std::vector<Simulator::Event> events = Simulator::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].nameOnly);
    // Comparing the dumped text checks order and kind at once: an integer count prints as 3, a
    // double would print as 3.0.
    EXPECT_EQ(Kits::Outbox::Lines("analytics_platform").back()["parameters"].dump(),
              R"({"value":0.25,"count":3,"currency":"USD"})");
}

TEST_F(AnalyticsPlatformKitTest, CallsFromSeveralThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) AnalyticsPlatform::LogEvent("e", {{"i", std::int64_t{i}}});
        });
    // All threads must finish before the events are read. The total is then 4 * 50 = 200, and a
    // lost call would lower it.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Simulator::Events().size(), 200u);
}

}  // namespace

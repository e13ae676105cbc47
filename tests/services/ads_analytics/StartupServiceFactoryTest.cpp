/*
 * Checks that the factory makes the editor ad service only when CREAMLINE_AD_SIMULATOR is defined
 * and returns null otherwise; the preprocessor picks the branch, so one build checks one of the
 * two outcomes.
 */
#include <gtest/gtest.h>

#include "framework/core/contracts/IAdvertisingService.h"
#include "services/ads_analytics/StartupServiceFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

using StartupServiceFactoryTest = Testing::EngineFixture;

TEST_F(StartupServiceFactoryTest, TheAdSimulatorIsMadeOnlyInBuildsWithIt) {
    Code::StartupServiceFactory factory;
    const auto simulator = factory.CreateEditorAdvertisingService();
#ifdef CREAMLINE_AD_SIMULATOR
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(simulator->ServiceName(), "editor");
    EXPECT_FALSE(simulator->IsSupportedByCurrentPlatform()) << "only with simulated ads";
#else
    EXPECT_EQ(simulator, nullptr);
#endif
}

}  // namespace

/*
 * Checks that the provider passes the player level and the deletion of personal data on to its
 * subscribers once InitListeners has hooked it up, and that a destroyed provider no longer takes
 * part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/contracts/PrivacyEvents.h"
#include "framework/core/events/EventDispatcher.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"
#include "tests/game/shell/StarterFixture.h"

namespace {

class AdvertisingNecessaryInfoTest : public Testing::StarterFixture {
protected:
    void Dispatch() {
        Modules::Atrium::Ioc::EventDispatcher::Dispatch(Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected{});
    }
};

TEST_F(AdvertisingNecessaryInfoTest, ItReportsThePlayerLevelAndDeletedPersonalDataOnceHooked) {
    auto info = std::make_shared<AdvertisingNecessaryInfo>();
    std::vector<int> levels;
    int deletions = 0;
    info->OnPlayerLevelUpdate().Add(System::Action<int>([&levels](int level) { levels.push_back(level); }));
    info->OnPersonalDataDeletingDetect().Add(System::Action<>([&deletions] { ++deletions; }));
    Dispatch();
    EXPECT_EQ(deletions, 0) << "not hooked yet";

    Code::Env::Create(config);
    Code::Env::Instance()->Inventory->SetCurrentLevelIndex(4);
    info->InitListeners();
    info->InitListeners();  // the second replaces the first
    // Index 4 is reported as level 5. Both InitListeners calls report the current level at once,
    // hence two fives; the next change adds a single 6, so the first hook is gone.
    EXPECT_EQ(levels, (std::vector<int>{5, 5}));
    Code::Env::Instance()->Inventory->SetCurrentLevelIndex(5);
    EXPECT_EQ(levels, (std::vector<int>{5, 5, 6}));
    EXPECT_EQ(info->CurrentPlayerLevel(), 6);

    Dispatch();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(info->IsPersonalDataDeleted());

    // The last two calls have no expectation: they pass if nothing reaches the freed provider.
    info.reset();
    Dispatch();  // a provider that is gone ignores the event
    Code::Env::Instance()->Inventory->SetCurrentLevelIndex(6);
}

}  // namespace

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Inventory.h"
#include "game/shell/InventoryHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalyticsStatic.h"
#include "tests/support/RecordingInventoryHost.h"

namespace Testing {

// An inventory's surroundings: a recording host (no catalogue until a test gives one), a
// recording analytics facade and balance data whose prices differ from the defaults.
class InventoryFixture : public EngineFixture {
public:
    static constexpr int kBoxMax = 50;
    static constexpr int kItemPrice = 120;
    static constexpr int kStarsForShape = 15;

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        host = RecordingInventoryHost::Install();
        analytics =
            Engine::GameObject::Create("Analytics")->AddComponent<RecordingAnalyticsStatic>()->recorder;
        auto balance = std::make_shared<Code::BalanceData>();
        balance->coinsBoxMaxAmount = kBoxMax;
        balance->itemCoinsPrice = kItemPrice;
        balance->starsForDessertUnlock = kStarsForShape;
        balance->cafeUpgradeStartPrice = 40;
        balance->cafeUpgradeDeltaPrice = 25;
        Code::BalanceDataProvider::Create(balance);
    }
    void TearDown() override {
        Code::InventoryHost::Install(nullptr);
        Code::BalanceDataProvider::Clear();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    std::string Stored() const { return Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY); }
    // The analytics events sent, each as its name and its data's JSON.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& event : analytics->Events()) sent.push_back(event.name + " " + event.data.dump());
        return sent;
    }

    std::shared_ptr<RecordingInventoryHost> host;
    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace Testing

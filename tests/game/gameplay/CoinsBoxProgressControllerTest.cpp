/*
 * Drives the piggy bar through the inventory: a test sets the bank, builds a bar with MakeBar,
 * raises the amount and steps frames until the coins have landed. The inventory passes the change
 * and its callback to the bar, which must show the new fill first and then run the callback once,
 * whether the change is immediate, flies, or loses its bar halfway. With no active bar to take the
 * change, the callback runs at once. The bank has to be set before MakeBar, since the starting
 * fill is checked without stepping a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CoinsBoxProgressController.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Inventory.h"
#include "tests/game/metagame/BoxFixture.h"

namespace {

using Code::CoinsBoxProgressController;

// A piggy bar with its fill, full icon, "+N" label, coins' origin and coin flight, over the
// box surroundings' inventory and a balance with the given piggy-bank maximum.
class CoinsBoxProgressControllerTest : public Testing::BoxFixture {
protected:
    void MakeBar(int maximum, bool dynamic = false) {
        auto data = std::make_shared<Code::BalanceData>();
        data->coinsBoxMaxAmount = maximum;
        Code::BalanceDataProvider::Create(data);
        Engine::GameObject* root = Engine::GameObject::Create("PiggyBar");
        // The root stays inactive until every reference below is wired, so the bar first becomes
        // active with its image, label and flight controller in place.
        root->SetActive(false);
        bar = root->AddComponent<CoinsBoxProgressController>();
        bar->mainRoot = root->transform();
        bar->canvasGroup = root->AddComponent<Engine::CanvasGroup>();
        bar->progressBar = Engine::GameObject::Create("Fill", root->transform())->AddComponent<Engine::Image>();
        Engine::GameObject* full = Engine::GameObject::Create("NewIcon", root->transform());
        bar->newIcon = full->AddComponent<Engine::Image>();
        bar->shouldHightlightFull = true;
        bar->rewardLabel = Engine::GameObject::Create("Reward", root->transform())->AddComponent<Engine::Text>();
        bar->isDynamicShowingEnabled = dynamic;
        auto* flight = Engine::GameObject::Create("Flight", root->transform())->AddComponent<Code::CoinsFlightController>();
        flight->coinPrefab = Engine::AssetRef<Engine::Template>(Code::MetagameBoxTemplates::kFlyingCoin);
        flight->targetRoot = bar->progressBar->transform();
        bar->flightController = flight;
        origin = Engine::GameObject::Create("Origin", root->transform())->transform();
        root->SetActive(true);
    }

    float Fill() const { return bar->progressBar->fillAmount(); }

    CoinsBoxProgressController* bar = nullptr;
    Engine::Transform* origin = nullptr;
};

// Each route runs the change's callback once, after the bar shows the new fill.
TEST_F(CoinsBoxProgressControllerTest, EachRouteRunsTheCallbackOnceAfterTheNewFill) {
    struct Row {
        const char* name;
        bool withRoot;
        bool withOrigin;
        bool atOnce;
        const char* label;
    } rows[] = {
        {"no root, no origin", false, false, true, ""},
        {"a coin from the origin", false, true, false, "+4"},
        {"a flying root", true, true, false, ""},
    };
    // Each row starts again from an empty bank and a maximum of 10, so adding 4 must give a fill
    // of 0.4 by whichever route.
    for (const Row& row : rows) {
        inventory->SetBucksBox(0);
        MakeBar(10);
        if (row.withOrigin) bar->simpleCoinsOrigin = origin;
        Engine::Transform* flying = row.withRoot ? Engine::GameObject::Create("Key")->transform() : nullptr;
        // The callback stores the fill it sees: the vector's size tells how often it ran, and the
        // value tells whether the bar had been updated by then.
        std::vector<float> fills;
        inventory->IncreaseBucksBoxValue(4, flying, System::Action<>([&] { fills.push_back(Fill()); }));
        EXPECT_EQ(fills.size(), row.atOnce ? 1u : 0u) << row.name;
        // An empty label in a row means that its text is not checked, not that the text must be
        // empty.
        if (*row.label != '\0') {
            EXPECT_EQ(bar->rewardLabel->text(), row.label) << row.name;
            EXPECT_TRUE(bar->rewardLabel->gameObject()->activeSelf()) << row.name;
        }
        // Long enough for any of the flights to end; a second call of the callback would also show
        // up here as a second entry.
        StepFrames(300);
        ASSERT_EQ(fills.size(), 1u) << row.name;
        EXPECT_FLOAT_EQ(fills[0], 0.4f) << row.name;
        EXPECT_FALSE(bar->rewardLabel->gameObject()->activeSelf()) << row.name << ": the label hides again";
        // The bar has to go before the next row, or two bars would follow the same inventory.
        Engine::Object::DestroyImmediate(bar->gameObject());
        if (flying != nullptr) Engine::Object::DestroyImmediate(flying->gameObject());
    }
}

TEST_F(CoinsBoxProgressControllerTest, AFullBankShowsTheIconAndAMaximumOfZeroAnEmptyBar) {
    // 5 of 10 fills half without the icon, and 10 of 10 fills the bar and shows it. A maximum of 0
    // must give 0 rather than the result of a division by zero, and no icon even with 7 coins.
    struct Row {
        int coins;
        int maximum;
        float fill;
        bool icon;
    } rows[] = {{5, 10, 0.5f, false}, {10, 10, 1.0f, true}, {7, 0, 0.0f, false}};
    for (const Row& row : rows) {
        inventory->SetBucksBox(row.coins);
        MakeBar(row.maximum);
        EXPECT_FLOAT_EQ(Fill(), row.fill) << row.coins << "/" << row.maximum;
        EXPECT_EQ(bar->newIcon->gameObject()->activeSelf(), row.icon) << row.coins << "/" << row.maximum;
        Engine::Object::DestroyImmediate(bar->gameObject());
    }
}

TEST_F(CoinsBoxProgressControllerTest, ABarGoneMidFlightStillEndsTheChangeOnce) {
    inventory->SetBucksBox(0);
    MakeBar(10, true);
    bar->simpleCoinsOrigin = origin;
    EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), 0.0f) << "dynamic showing starts hidden";
    int calls = 0;
    inventory->IncreaseBucksBoxValue(4, nullptr, System::Action<>([&] { ++calls; }));
    // Five frames are too few for the coin to land, so the bar is destroyed while the change is
    // still pending.
    StepFrames(5);
    EXPECT_EQ(calls, 0);
    Engine::Object::Destroy(bar->gameObject());
    StepFrames(300);
    // The callback must not depend on the bar surviving: code waiting for it would otherwise hang,
    // and a count of 2 would mean it was ended twice.
    EXPECT_EQ(calls, 1);
}

TEST_F(CoinsBoxProgressControllerTest, ADisabledBarFollowsNoChange) {
    inventory->SetBucksBox(0);
    MakeBar(10);
    bar->gameObject()->SetActive(false);
    int calls = 0;
    inventory->IncreaseBucksBoxValue(4, nullptr, System::Action<>([&] { ++calls; }));
    EXPECT_EQ(calls, 1) << "the inventory runs an untaken callback itself";
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

}  // namespace

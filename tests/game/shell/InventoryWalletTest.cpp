/*
 * Checks the amounts an Inventory holds, with the limits, events, saves, analytics and sounds that
 * go with changing them. Holding() prepares an inventory and attaches a recorder to its wallet
 * events; the main test then runs one operation per table row and compares each effect with that
 * row. The recorder looks at the stored record while the event is being raised, so the order of
 * saving and notifying is part of the expected strings. The smaller tests cover the content of
 * that record, running without a host, and interior grades.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/metagame/ChangeCallback.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/InventoryFixture.h"

namespace {

using Code::Inventory;
using Strings = std::vector<std::string>;

// The table fills this by position: {0, 0, 3} is three keys, and {7, 0, 0, 50} is seven coins with
// fifty in the box. Amounts left out are zero.
struct Wallet {
    int coins = 0;
    int stars = 0;
    int keys = 0;
    int box = 0;
};

class InventoryWalletTest : public Testing::InventoryFixture {
protected:
    // An inventory holding the wallet, whose events are recorded as
    // "<event> <amount> <root passed on or not> <callback passed on, none, or another>". The
    // listeners stand for counters: each takes the callback it is given.
    std::shared_ptr<Inventory> Holding(const Wallet& wallet) {
        // The amounts are set before anything listens, so preparing a wallet records no events.
        // The setters do not save either, and the table relies on that when it expects no stored
        // record after a refused operation.
        auto inventory = Inventory::Create();
        inventory->SetBucks(wallet.coins);
        inventory->SetStars(wallet.stars);
        inventory->SetKeys(wallet.keys);
        inventory->SetBucksBox(wallet.box);
        Listen(inventory->OnBucksCountUpdated, "coins");
        Listen(inventory->OnStarsCountUpdated, "stars");
        Listen(inventory->OnKeysCountUpdated, "keys");
        Listen(inventory->OnBucksBoxValueUpdated, "box");
        return inventory;
    }

    void Listen(Inventory::WalletEvent& event, std::string name) {
        event.Add(System::Action<int, Engine::Ref<Engine::Transform>, System::Action<>>(
            [this, name](int amount, Engine::Ref<Engine::Transform> root, System::Action<> done) {
                // Once a counter has taken the callback, running it is the counter's job. This
                // recorder never runs it, so callbacksRun has to stay at 0.
                Code::ChangeCallback::Take(done);
                // An empty callback is told apart from a wrong one because emptying the box raises
                // its coins event without a callback.
                const char* callback = done.IsEmpty() ? "none" : done == callback_ ? "given" : "other";
                // The last part is 1 if a record is stored at the moment the event is heard. Each
                // table row starts without one, so "saved:1" shows that the save came before the
                // event.
                events.push_back(name + " " + std::to_string(amount) +
                                 (root.Get() == root_ ? " root " : " ?root ") + callback +
                                 " saved:" + std::to_string(Stored().size() > 0));
            }));
    }

    void SetUp() override {
        InventoryFixture::SetUp();
        // A real transform, so the recorder can tell the root that was handed in from null or from
        // another one.
        root_ = Engine::GameObject::Create("Counter")->transform();
        callback_ = System::Action<>([this] { ++callbacksRun; });
    }

    Engine::Transform* root_ = nullptr;
    System::Action<> callback_;
    Strings events;
    int callbacksRun = 0;
};

TEST_F(InventoryWalletTest, WalletOperations) {
    using Op = std::function<bool(Inventory&, Engine::Transform*, System::Action<>)>;
    // Fits an operation that returns nothing into Op. The true is only a filler, so rows built
    // with it expect true even when the amount is refused, as with negative coins.
    const auto done = [](auto call) {
        return Op([call](Inventory& i, Engine::Transform* r, System::Action<> c) {
            call(i, r, c);
            return true;
        });
    };
    // One operation with the wallet before and after it. The three lists are complete and in
    // order, so an empty one means that nothing may be heard, sent or played.
    struct Case {
        const char* name;
        Wallet before;
        Op op;
        bool result;
        Wallet after;
        // The amounts are the changes made, not the ones asked for: 10 coins added at INT_MAX - 5
        // are heard as 5, and 2 keys added to 2 as 1. A key added with three held is still
        // announced, as 0.
        Strings events;
        // Coin changes are sent with spending as a negative value. The piggy bank reports "full"
        // on the step that reaches 50, not when more is added to a full one.
        Strings analytics;
        // Coins and keys coming in make a sound; spending, stars and filling the box do not.
        Strings sounds;
    };
    // Builds the expected text of one event. The id is given in its converted form: "Shop Item"
    // goes in and "shop_item" comes out, and a missing id comes out as an empty string.
    const auto soft = [](const char* category, const char* id, int value) {
        return std::string("soft_currency {\"category\":\"") + category + "\",\"item_id\":\"" + id +
               "\",\"value\":" + std::to_string(value) + "}";
    };
    // Coins stop at INT_MAX, keys at 3 and the box at 50. Only a full box can be emptied: with 7
    // coins and a multiplier of 2 it pays 50 * 2, giving 107, and drops to 0. That raises two
    // events, coins without the callback and then box with it, so the callback is handed on once.
    // Negative amounts change nothing and log an error, while asking for more than is held just
    // returns false.
    const Case cases[] = {
        {"add coins",
         {10},
         done([](Inventory& i, auto r, auto c) { i.AddBucks(30, r, c, "shop", "Shop Item"); }),
         true,
         {40},
         {"coins 30 root given saved:1"},
         {soft("shop", "shop_item", 30)},
         {"Coins"}},
        {"add coins without an item id",
         {0},
         done([](Inventory& i, auto r, auto c) { i.AddBucks(5, r, c, "level", std::nullopt); }),
         true,
         {5},
         {"coins 5 root given saved:1"},
         {soft("level", "", 5)},
         {"Coins"}},
        {"add coins up to the largest balance",
         {INT_MAX - 5},
         done([](Inventory& i, auto r, auto c) { i.AddBucks(10, r, c, "level", "x"); }),
         true,
         {INT_MAX},
         {"coins 5 root given saved:1"},
         {soft("level", "x", 5)},
         {"Coins"}},
        {"add negative coins",
         {10},
         done([](Inventory& i, auto r, auto c) { i.AddBucks(-5, r, c, "shop", "x"); }),
         true,
         {10},
         {},
         {},
         {}},
        {"spend all coins",
         {40},
         [](Inventory& i, auto r, auto c) { return i.TrySpendBucks(40, r, c, "shop", "Big Hat"); },
         true,
         {0},
         {"coins -40 root given saved:1"},
         {soft("shop", "big_hat", -40)},
         {}},
        {"spend more coins than held",
         {40},
         [](Inventory& i, auto r, auto c) { return i.TrySpendBucks(41, r, c, "shop", "x"); },
         false,
         {40},
         {},
         {},
         {}},
        {"spend negative coins",
         {40},
         [](Inventory& i, auto r, auto c) { return i.TrySpendBucks(-100, r, c, "shop", "x"); },
         false,
         {40},
         {},
         {},
         {}},
        {"add stars",
         {0, 2},
         done([](Inventory& i, auto r, auto c) { i.AddStars(3, r, c); }),
         true,
         {0, 5},
         {"stars 3 root given saved:1"},
         {},
         {}},
        {"spend more stars than held",
         {0, 5},
         [](Inventory& i, auto r, auto c) { return i.TrySpendStars(6, r, c); },
         false,
         {0, 5},
         {},
         {},
         {}},
        {"spend stars",
         {0, 5},
         [](Inventory& i, auto r, auto c) { return i.TrySpendStars(5, r, c); },
         true,
         {0, 0},
         {"stars -5 root given saved:1"},
         {},
         {}},
        {"add negative stars",
         {0, 5},
         done([](Inventory& i, auto r, auto c) { i.AddStars(-1, r, c); }),
         true,
         {0, 5},
         {},
         {},
         {}},
        {"add keys past three",
         {0, 0, 2},
         done([](Inventory& i, auto r, auto c) { i.AddKeys(2, r, c); }),
         true,
         {0, 0, 3},
         {"keys 1 root given saved:1"},
         {},
         {"KeyCollect"}},
        {"add a key with three held",
         {0, 0, 3},
         done([](Inventory& i, auto r, auto c) { i.AddKeys(1, r, c); }),
         true,
         {0, 0, 3},
         {"keys 0 root given saved:1"},
         {},
         {"KeyCollect"}},
        {"add negative keys",
         {0, 0, 2},
         done([](Inventory& i, auto r, auto c) { i.AddKeys(-5, r, c); }),
         true,
         {0, 0, 2},
         {},
         {},
         {}},
        {"spend every key",
         {0, 0, 3},
         [](Inventory& i, auto r, auto c) { return i.TrySpendKeys(3, r, c); },
         true,
         {0, 0, 0},
         {"keys -3 root given saved:1"},
         {},
         {}},
        {"spend a key with none",
         {0, 0, 0},
         [](Inventory& i, auto r, auto c) { return i.TrySpendKeys(1, r, c); },
         false,
         {0, 0, 0},
         {},
         {},
         {}},
        {"fill the piggy bank",
         {0, 0, 0, 45},
         done([](Inventory& i, auto r, auto c) { i.IncreaseBucksBoxValue(15, r, c); }),
         true,
         {0, 0, 0, 50},
         {"box 5 root given saved:1"},
         {R"(piggy_bank {"action":"full"})"},
         {}},
        {"add to a full piggy bank",
         {0, 0, 0, 50},
         done([](Inventory& i, auto r, auto c) { i.IncreaseBucksBoxValue(5, r, c); }),
         true,
         {0, 0, 0, 50},
         {"box 0 root given saved:1"},
         {},
         {}},
        {"add to the piggy bank",
         {0, 0, 0, 20},
         done([](Inventory& i, auto r, auto c) { i.IncreaseBucksBoxValue(10, r, c); }),
         true,
         {0, 0, 0, 30},
         {"box 10 root given saved:1"},
         {},
         {}},
        {"take from the piggy bank",
         {0, 0, 0, 20},
         done([](Inventory& i, auto r, auto c) { i.IncreaseBucksBoxValue(-5, r, c); }),
         true,
         {0, 0, 0, 20},
         {},
         {},
         {}},
        {"empty a full piggy bank",
         {7, 0, 0, 50},
         [](Inventory& i, auto r, auto c) { return i.TryRecieveBucksBoxValue(2, r, c); },
         true,
         {107, 0, 0, 0},
         {"coins 100 root none saved:1", "box -50 root given saved:1"},
         {soft("reward", "piggy_bank", 100)},
         {"Coins"}},
        {"empty a piggy bank short of full",
         {7, 0, 0, 49},
         [](Inventory& i, auto r, auto c) { return i.TryRecieveBucksBoxValue(2, r, c); },
         false,
         {7, 0, 0, 49},
         {},
         {},
         {}},
        {"empty a full piggy bank with a negative multiplier",
         {7, 0, 0, 50},
         [](Inventory& i, auto r, auto c) { return i.TryRecieveBucksBoxValue(-1, r, c); },
         false,
         {7, 0, 0, 50},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the record saved by the previous row; otherwise HasKey() below would be true
        // even for a row that changes nothing.
        Engine::Prefs::DeleteAll();
        const auto inventory = Holding(c.before);
        // Drops whatever was recorded while the inventory was being prepared, so the checks see
        // the effects of the operation alone.
        events.clear();
        analytics->Clear();
        host->sounds.clear();
        log().Clear();

        EXPECT_EQ(c.op(*inventory, root_, callback_), c.result);
        EXPECT_EQ(inventory->Bucks(), c.after.coins);
        EXPECT_EQ(inventory->Stars(), c.after.stars);
        EXPECT_EQ(inventory->Keys(), c.after.keys);
        EXPECT_EQ(inventory->BucksBox(), c.after.box);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Sent(), c.analytics);
        EXPECT_EQ(host->sounds, c.sounds);
        // Taken from the events, not from the amounts: adding to a full piggy bank leaves the
        // wallet as it was, yet it raises an event of 0 and saves.
        const bool changed = !c.events.empty();
        EXPECT_EQ(Engine::Prefs::HasKey("inventory"), changed) << "saved exactly when something changed";
        if (changed) {
            EXPECT_EQ(Inventory::Create()->Bucks(), c.after.coins) << "the saved record holds the new wallet";
        }
        // Rows that must log an error are picked out by name: "negative", or "take from" for the
        // box row that adds -5. Renaming a row, or using either phrase in a new one, changes the
        // number of errors expected.
        const bool negative = std::string(c.name).find("negative") != std::string::npos ||
                              std::string(c.name).find("take from") != std::string::npos;
        EXPECT_EQ(log().Count(Engine::LogType::Error), negative ? 1u : 0u);
    }
    EXPECT_EQ(callbacksRun, 0) << "the inventory never calls a callback a counter took";
}

TEST_F(InventoryWalletTest, TheSavedWalletIsWhatListenersFind) {
    const auto inventory = Holding({10});
    std::string storedWhenHeard;
    // Keeps the whole record, not just whether there is one: 10 held plus 5 added must already be
    // stored as 15 when the event is heard.
    inventory->OnBucksCountUpdated.Add(System::Action<int, Engine::Ref<Engine::Transform>, System::Action<>>(
        [&](int, Engine::Ref<Engine::Transform>, System::Action<>) { storedWhenHeard = Stored(); }));
    inventory->AddBucks(5, nullptr, {}, "level", "x");
    EXPECT_NE(storedWhenHeard.find(R"("Coins":15)"), std::string::npos);
    EXPECT_EQ(prefs().SaveCount(), 1) << "only the seen set of the new inventory reached storage";
}

TEST_F(InventoryWalletTest, WithoutAHostTheWalletWorksSilently) {
    // Taken out before the inventory is made, so creating it has to work without a host too. The
    // fixture still holds the host object, which is why its sound list can be read at the end.
    Code::InventoryHost::Install(nullptr);
    const auto inventory = Holding({});
    // With a host installed, each of these three calls would play a sound.
    inventory->AddBucks(5, nullptr, {}, "level", "x");
    inventory->AddKeys(1, nullptr, {});
    inventory->UpgradeInterior(1);
    EXPECT_EQ(inventory->Bucks(), 5);
    EXPECT_EQ(inventory->Keys(), 1);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    EXPECT_TRUE(host->sounds.empty());
}

TEST_F(InventoryWalletTest, InteriorGradesAndPrices) {
    const auto inventory = Holding({});
    // The price depends on the grade reached: 40 at grade 0 and 90 at grade 2.
    EXPECT_EQ(inventory->GetNextInteriorUpgradePrice(), 40);
    inventory->UpgradeInterior(2);
    EXPECT_EQ(inventory->InteriorLevel(), 2);
    EXPECT_EQ(inventory->GetNextInteriorUpgradePrice(), 90);
    EXPECT_EQ(host->sounds, Strings{"UpgradeDevice"});
    EXPECT_NE(Stored().find(R"("InteriorLevel":2)"), std::string::npos);
    // Saves at once like UpgradeInterior() but plays nothing, so the sound count stays at the one
    // from the upgrade.
    inventory->SetInteriorGrade(5);
    EXPECT_NE(Stored().find(R"("InteriorLevel":5)"), std::string::npos);
    EXPECT_EQ(host->sounds.size(), 1u);
    // The upgrade went through with no coins held and raised no coins event, so taking the price
    // is a separate step for the caller.
    EXPECT_TRUE(events.empty());
}

}  // namespace

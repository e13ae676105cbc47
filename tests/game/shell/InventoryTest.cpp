/*
 * Checks how an Inventory is made from the preference entry "inventory", how it is written back,
 * and what happens when that entry is missing, partial or unreadable. Most tests follow one path:
 * put text under the key, call Inventory::Create(), read the getters, then call Save() and compare
 * the stored text. Create() also records the names already owned under "NewItemsDetection", which
 * is where the expected storage saves come from. The last two tests turn to the level index, its
 * counters and its use as the level index source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/Inventory.h"
#include "game/shell/InventoryData.h"
#include "tests/game/shell/InventoryFixture.h"

namespace {

using Code::Inventory;
using Code::InventoryData;
using Strings = std::vector<std::string>;

// The exact text Save() must produce for a player without a record. It is compared as a string, so
// member order, spacing and empty lists written as [] all count.
const std::string kNewPlayer =
    R"({"CurrentLevelIndex":0,"Coins":0,"Cakes":0,"Stars":0,"InteriorLevel":0,"CoinsBox":0,)"
    R"("CurrentLevelPickedUpCoins":0,"CurrentLevelPickedUpKeys":0,"CurrentLevelFeverCompletions":0,)"
    R"("CurrentValve":"v0","AvailableValves":["v0"],)"
    R"("AvailableShapes":["waffle_3","waffle_5","waffle_9","waffle_11","cake_9","cake_long","cake_short","cake_7","waffle_7"],)"
    R"("AvailableCreams":["WhiteStar"],"CurrentConfiture":"","AvailableConfiture":[],"LastReceiveItem":""})";

// The same nine shapes in the same order as AvailableShapes in kNewPlayer. The two have to change
// together, because both are compared with what a new inventory owns.
const Strings kBaseShapes = {"waffle_3",  "waffle_5",   "waffle_9", "waffle_11", "cake_9",
                             "cake_long", "cake_short", "cake_7",   "waffle_7"};

class InventoryTest : public Testing::InventoryFixture {};

TEST_F(InventoryTest, ANewPlayerIsStoredInTheGoldenFormAndSeesEverythingItOwns) {
    const auto inventory = Inventory::Create();
    // Has to be asked before Save(), which creates the key.
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory")) << "creating saves nothing";
    EXPECT_EQ(prefs().SaveCount(), 1) << "the seen set is written to storage at once";
    inventory->Save();
    EXPECT_EQ(Stored(), kNewPlayer);
    EXPECT_EQ(prefs().SaveCount(), 1) << "the inventory never forces storage";

    // One name per line, with a newline after the last: the shapes, then the cream, then the
    // valve. A new player owns no confiture, so nothing follows v0.
    std::string seen;
    for (const std::string& name : kBaseShapes) seen += name + "\n";
    seen += "WhiteStar\nv0\n";
    EXPECT_EQ(Engine::Prefs::GetString("NewItemsDetection"), seen);
    EXPECT_EQ(inventory->LastReceiveItem(), "");
    EXPECT_EQ(host->deliveriesMade, 1) << "the prize picker comes with the inventory";
}

TEST_F(InventoryTest, AStoredRecordComesBackUnchanged) {
    // Every member differs from its new-player value, so one that was dropped or reset while
    // loading would show in the text comparison. The base shapes come first and are complete, so
    // the start data have nothing to add.
    const std::string stored =
        R"({"CurrentLevelIndex":12,"Coins":345,"Cakes":2,"Stars":7,"InteriorLevel":4,"CoinsBox":33,)"
        R"("CurrentLevelPickedUpCoins":5,"CurrentLevelPickedUpKeys":1,"CurrentLevelFeverCompletions":2,)"
        R"("CurrentValve":"pony","AvailableValves":["v0","pony"],)"
        R"("AvailableShapes":["waffle_3","waffle_5","waffle_9","waffle_11","cake_9","cake_long","cake_short","cake_7","waffle_7","donut"],)"
        R"("AvailableCreams":["WhiteStar","Gumball"],"CurrentConfiture":"choco","AvailableConfiture":["choco"],)"
        R"("LastReceiveItem":"choco"})";
    Engine::Prefs::SetString("inventory", stored);
    const auto inventory = Inventory::Create();
    EXPECT_EQ(inventory->CurrentLevelIndex(), 12);
    EXPECT_EQ(inventory->Bucks(), 345);
    // Keys are stored under the member name Cakes, just as bucks are stored under Coins and the
    // bucks box under CoinsBox.
    EXPECT_EQ(inventory->Keys(), 2);
    EXPECT_EQ(inventory->BucksBox(), 33);
    EXPECT_EQ(inventory->ValveName(), "pony");
    EXPECT_EQ(inventory->CurrentConfiture(), "choco");
    inventory->Save();
    EXPECT_EQ(Stored(), stored);

    // The record's own form: lists not yet made are null and read back as not made.
    InventoryData fresh;
    // A negative balance has to survive the round trip, so neither ToJson() nor FromJson() may
    // clamp it.
    fresh.Coins = -3;
    std::string error;
    EXPECT_EQ(InventoryData::FromJson(fresh.ToJson(), error), fresh) << error;
    EXPECT_NE(fresh.ToJson().find(R"("AvailableShapes":null)"), std::string::npos);
}

TEST_F(InventoryTest, StartDataFillOnlyWhatARecordLacks) {
    // One starting state and what Create() must make of it. An unset stored or seenBefore means
    // the key is absent, which is not the same as an empty text.
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> seenBefore;
        Strings shapes;
        Strings creams;
        Strings valves;
        Strings jams;
        std::string valve;
        std::string jam;
        int storageSaves;
    };
    // Expected shapes of the second case. What the record owns keeps its order, donut included,
    // and the seven missing base shapes follow: waffle_5, cake_9, donut, waffle_3, waffle_9,
    // waffle_11 and so on.
    Strings partial = {"waffle_5", "cake_9", "donut"};
    for (const std::string& name : kBaseShapes) {
        if (name != "waffle_5" && name != "cake_9") partial.push_back(name);
    }
    std::string everything;
    for (const std::string& name : kBaseShapes) everything += name + "\n";
    // Matches what the last case owns: the base shapes, its one cream, both valves and its
    // confiture. With no name left to add, Create() has nothing to write, hence the 0 storage
    // saves expected there.
    everything += "Gumball\nv0\ncat\nchoco\n";
    // The third case names cat and choco as current but has no valve or confiture list, so both
    // names fall back along with the lists, to v0 and to empty.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, kBaseShapes, {"WhiteStar"}, {"v0"}, {}, "v0", "", 1},
        {"own shapes first, then the missing base shapes in base order",
         R"({"AvailableShapes":["waffle_5","cake_9","donut"],"AvailableCreams":["WhiteStar"],"AvailableValves":["v0"],"CurrentValve":"v0","AvailableConfiture":[]})",
         std::nullopt,
         partial,
         {"WhiteStar"},
         {"v0"},
         {},
         "v0",
         "",
         1},
        {"lists missing take their defaults, the current names with them",
         R"({"CurrentValve":"cat","CurrentConfiture":"choco","Coins":9})",
         std::nullopt,
         kBaseShapes,
         {"WhiteStar"},
         {"v0"},
         {},
         "v0",
         "",
         1},
        {"lists present keep the current names",
         R"({"CurrentValve":"cat","AvailableValves":["v0","cat"],"CurrentConfiture":"choco","AvailableConfiture":["choco"],"AvailableCreams":["Gumball"]})",
         everything,
         kBaseShapes,
         {"Gumball"},
         {"v0", "cat"},
         {"choco"},
         "cat",
         "choco",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Prefs::DeleteAll();
        if (c.stored) Engine::Prefs::SetString("inventory", *c.stored);
        if (c.seenBefore) Engine::Prefs::SetString("NewItemsDetection", *c.seenBefore);
        // Reset after the setup and before Create(), so that the count covers Create() alone.
        prefs().ResetCounts();
        const auto inventory = Inventory::Create();
        EXPECT_EQ(inventory->AvailableShapes(), c.shapes);
        EXPECT_EQ(inventory->AvailableCreams(), c.creams);
        EXPECT_EQ(inventory->AvailableValves(), c.valves);
        EXPECT_EQ(inventory->AvailableConfiture(), c.jams);
        EXPECT_EQ(inventory->ValveName(), c.valve);
        EXPECT_EQ(inventory->CurrentConfiture(), c.jam);
        EXPECT_EQ(prefs().SaveCount(), c.storageSaves);
        // Items filled in from the start data must not be reported as new either.
        for (auto type : {Inventory::AssetType::Shape, Inventory::AssetType::CreamSkin,
                          Inventory::AssetType::Valve, Inventory::AssetType::Confiture}) {
            EXPECT_FALSE(inventory->IsHasNewItems({type})) << "everything owned counts as seen";
        }
    }
}

TEST_F(InventoryTest, AnUnreadableRecordIsKeptAsideAndANewOneUsed) {
    // Each text fails for its own reason: broken syntax, a list instead of an object, text for a
    // number, a number above 2147483647, a fraction, a number among shape names, and a list where
    // one name belongs. One bad member is enough to reject the whole record.
    const std::string cases[] = {
        "{not json",
        R"(["a list"])",
        R"({"Coins":"many"})",
        R"({"Coins":3000000000})",
        R"({"Coins":2.5})",
        R"({"AvailableShapes":["cake_9", 4]})",
        R"({"CurrentValve":["v0"]})",
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        Engine::Prefs::DeleteAll();
        Engine::Prefs::SetString("inventory", stored);
        log().Clear();
        const auto inventory = Inventory::Create();
        EXPECT_TRUE(log().ContainsError("inventory.corrupt"));
        EXPECT_EQ(Engine::Prefs::GetString("inventory.corrupt"), stored);
        EXPECT_EQ(Stored(), stored) << "nothing is overwritten until the next save";
        EXPECT_EQ(inventory->Bucks(), 0);
        EXPECT_EQ(inventory->AvailableShapes(), kBaseShapes);
        // Save() replaces the unreadable record, after which the copy under inventory.corrupt is
        // the one place the old text remains.
        inventory->Save();
        EXPECT_EQ(Stored(), kNewPlayer);
        EXPECT_EQ(Engine::Prefs::GetString("inventory.corrupt"), stored);
    }

    // Unknown members and nulls are not faults.
    Engine::Prefs::DeleteAll();
    Engine::Prefs::SetString("inventory", R"({"Coins":5,"Hats":["top"],"LastReceiveItem":null})");
    log().Clear();
    // A balance of 5 shows that the record was accepted; a replacement for an unreadable one would
    // start at 0.
    EXPECT_EQ(Inventory::Create()->Bucks(), 5);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory.corrupt"));
}

TEST_F(InventoryTest, ANewLevelIndexResetsTheLevelCountersBeforeListenersHear) {
    Engine::Prefs::SetString("inventory",
                             R"({"CurrentLevelIndex":4,"CurrentLevelPickedUpCoins":3,)"
                             R"("CurrentLevelPickedUpKeys":1,"CurrentLevelFeverCompletions":2})");
    const auto inventory = Inventory::Create();
    // Taken before the setters run, to show at the end that they change memory only and leave
    // storing to Save().
    const std::string stored = Stored();
    std::vector<std::string> heard;
    // Reads the counters while the event is being raised. "5 000" means index 5 with all three
    // counters already zero; if the reset came after the event, this would hear "5 312".
    inventory->OnLevelChanged.Add(System::Action<>([&] {
        heard.push_back(std::to_string(inventory->CurrentLevelIndex()) + " " +
                        std::to_string(inventory->CurrentLevelPickedUpCoins()) +
                        std::to_string(inventory->CurrentLevelPickedUpKeys()) +
                        std::to_string(inventory->CurrentLevelFeverCompletions()));
    }));
    inventory->SetCurrentLevelIndex(5);
    EXPECT_EQ(heard, Strings{"5 000"});
    // Moves a counter off zero first, so that a wrong reset by the repeated index would be
    // visible.
    inventory->SetCurrentLevelPickedUpCoins(2);
    inventory->SetCurrentLevelIndex(5);
    EXPECT_EQ(heard.size(), 1u) << "the same index raises nothing";
    EXPECT_EQ(inventory->CurrentLevelPickedUpCoins(), 2) << "and resets nothing";
    EXPECT_EQ(Stored(), stored) << "nothing is saved";
}

TEST_F(InventoryTest, TheInventoryIsTheLevelIndexSource) {
    const auto inventory = Inventory::Create();
    Code::LevelIndexSource::Install(inventory);
    inventory->SetCurrentLevelIndex(7);
    EXPECT_EQ(Code::LevelIndexSource::CurrentLevelIndex(), 7);
    // The source is reached through static calls and would outlive this test, so it is taken out
    // again before other tests run.
    Code::LevelIndexSource::Install(nullptr);
}

}  // namespace

/*
 * Tests how the inventory receives, chooses, prices and remembers items, using a small catalogue
 * and recorders for sounds and analytics. The fixture registers the library and hands it to the
 * host before it creates the inventory, so item lookups have a catalogue from the start. A receipt
 * can touch the owned lists, the shape callback, the analytics events, the sounds and the stored
 * preferences, and the tests check these separately because different calls trigger different
 * ones. Preferences outlive an inventory, so the looping tests delete them and create a new
 * inventory for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelSettings.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/InventoryFixture.h"
#include "tests/support/ContentLibraryFixture.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace {

using Code::Inventory;
using AssetType = Code::ContentAsset::AssetType;
using Strings = std::vector<std::string>;

// These are the shapes a new inventory owns. Owned lists are compared element by element, so the
// order here has to match the order the inventory uses.
const Strings kBaseShapes = {"waffle_3",  "waffle_5",   "waffle_9", "waffle_11", "cake_9",
                             "cake_long", "cake_short", "cake_7",   "waffle_7"};

// The base shapes, then macaron (order 0, never handed out), eclair (order 1, its own price),
// donut and bagel (order 2, one subcategory) and tart (order 2); valves v0, pony, cat; creams
// WhiteStar, Gumball; jam choco; one level.
std::vector<Testing::LibraryEntry> Catalogue() {
    std::vector<Testing::LibraryEntry> entries;
    for (const std::string& shape : kBaseShapes)
        entries.push_back({"/Shapes/" + shape, shape, AssetType::Shape, 0});
    // The flag at the end keeps macaron from being offered as the next shape, though its order of
    // 0 would put it before eclair. UnlockAll still gives it.
    entries.push_back({"/Shapes/macaron", "macaron", AssetType::Shape, 0, true});
    // The last number is a price in stars of its own, used in place of the balance value of 15.
    entries.push_back({"/Shapes/eclair", "eclair", AssetType::Shape, 1, false, {}, "", 40});
    // donut stands before bagel in the library, so it is the one offered first although both have
    // order 2.
    entries.push_back({"/Shapes/donut", "donut", AssetType::Shape, 2, false, {}, "rings"});
    entries.push_back({"/Shapes/bagel", "bagel", AssetType::Shape, 2, false, {}, "rings"});
    entries.push_back({"/Shapes/tart", "tart", AssetType::Shape, 2});
    entries.push_back({"/Valves/v0", "v0", AssetType::Valve, 0});
    entries.push_back({"/Valves/pony", "pony", AssetType::Valve, 1});
    entries.push_back({"/Valves/cat", "cat", AssetType::Valve, 2});
    entries.push_back({"/Creams/WhiteStar", "WhiteStar", AssetType::CreamSkin, 0});
    entries.push_back({"/Creams/Gumball", "Gumball", AssetType::CreamSkin, 1});
    entries.push_back({"/Jams/choco", "choco", AssetType::Confiture, 0});
    entries.push_back({"/Levels/CommonLevel", "CommonLevel", AssetType::Level, 0});
    return entries;
}

class InventoryItemsTest : public Testing::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        Testing::RegisterContentLibrary("Items/Library", Catalogue());
        host->content = std::make_shared<Code::ContentManager>("Items/Library");
        inventory = Inventory::Create();
        // The callback belongs to this one inventory. A test that creates another must subscribe
        // again or it will record nothing.
        inventory->OnShapeReceived.Add(
            System::Action<std::string>([this](std::string name) { received.push_back(name); }));
        // Messages logged while the library and the inventory were set up must not count in a
        // test's own checks.
        log().Clear();
    }

    // Builds an event line in the form Sent returns: the name, a space, then the data as JSON. The
    // keys must stay in this order, because the comparison is between plain strings.
    std::string Customize(const char* id, const char* category, const char* reason, int value) {
        return std::string("customize {\"item_id\":\"") + id + "\",\"category\":\"" + category +
               "\",\"reason\":\"" + reason + "\",\"value\":" + std::to_string(value) + "}";
    }

    std::shared_ptr<Inventory> inventory;
    Strings received;
};

TEST_F(InventoryItemsTest, ReceivingAShapeFillsItsSubcategorySilently) {
    struct Case {
        const char* name;
        const char* shape;
        bool needCallback;
        bool needSave;
        bool isAds;
        Strings added;
        Strings received;
        Strings analytics;
        Strings sounds;
    };
    // donut and bagel share the subcategory "rings", so receiving donut adds both, bagel first.
    // The callback, the event and the sound name donut alone. In the second case the callback is
    // off, yet the event and sound still go out, and the video flag changes the reason from
    // "unlock" to "ad_watched".
    const Case cases[] = {
        {"a new shape of a subcategory",
         "donut",
         true,
         true,
         false,
         {"bagel", "donut"},
         {"donut"},
         {R"(customize {"item_id":"donut","category":"food","reason":"unlock","value":0})"},
         {"DessertUnlock"}},
        {"for a video, quietly, unsaved",
         "donut",
         false,
         false,
         true,
         {"bagel", "donut"},
         {},
         {R"(customize {"item_id":"donut","category":"food","reason":"ad_watched","value":0})"},
         {"DessertUnlock"}},
        {"an owned shape", "cake_9", true, true, false, {}, {}, {}, {}},
        {"a shape without a subcategory",
         "tart",
         true,
         false,
         false,
         {"tart"},
         {"tart"},
         {R"(customize {"item_id":"tart","category":"food","reason":"unlock","value":0})"},
         {"DessertUnlock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the base shapes, with no stored inventory to load.
        Engine::Prefs::DeleteAll();
        inventory = Inventory::Create();
        inventory->OnShapeReceived.Add(
            System::Action<std::string>([this](std::string name) { received.push_back(name); }));
        // The recorders are emptied after the new inventory is made, so only the receipt below is
        // measured.
        received.clear();
        analytics->Clear();
        host->sounds.clear();

        inventory->ReceiveShape(c.shape, c.needCallback, c.needSave, c.isAds);
        Strings expected = kBaseShapes;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(inventory->AvailableShapes(), expected);
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(Sent(), c.analytics);
        EXPECT_EQ(host->sounds, c.sounds);
        // The key exists exactly when a save was asked for. That includes the owned shape: nothing
        // is added, but the inventory is still written.
        EXPECT_EQ(Engine::Prefs::HasKey("inventory"), c.needSave);
    }
}

TEST_F(InventoryItemsTest, AShapeOutsideTheCatalogueIsLoggedAndChangesNothing) {
    inventory->ReceiveShape("ghost", true, true, false);
    EXPECT_TRUE(log().ContainsError("ghost"));
    EXPECT_EQ(inventory->AvailableShapes(), kBaseShapes);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory"));

    // With the content gone even donut, known a moment ago, is refused and logged, and the owned
    // list stays as it was.
    host->content.reset();
    inventory->ReceiveShape("donut", true, true, false);
    EXPECT_TRUE(log().ContainsError("donut")) << "without a catalogue no shape is known";
    EXPECT_FALSE(inventory->Contains("donut"));
}

TEST_F(InventoryItemsTest, ReceiveAndReportTellsNewFromOwned) {
    struct Case {
        const char* name;
        std::function<void(Inventory&)> op;
        std::string analytics;
        Strings sounds;
        std::string valve;
        std::string jam;
    };
    const int price = kItemPrice;
    // A new item is reported as "lootbox" with the price of 120, a starting one as "owned" with 0.
    // The id in the event is the name in lower case with spaces turned into underscores, so
    // "Cherry Jam" becomes "cherry_jam". That jam is not in the catalogue, which shows that jams,
    // unlike shapes, are accepted without a lookup.
    const Case cases[] = {
        {"the starting valve",
         [](Inventory& i) { i.ApplyValve("v0"); },
         Customize("v0", "valve", "owned", 0),
         {},
         "v0",
         ""},
        {"a new valve",
         [](Inventory& i) { i.ApplyValve("pony"); },
         Customize("pony", "valve", "lootbox", price),
         {"Unlocked"},
         "pony",
         ""},
        {"a new jam",
         [](Inventory& i) { i.ReceiveConfiture("Cherry Jam"); },
         Customize("cherry_jam", "confiture", "lootbox", price),
         {"Unlocked"},
         "v0",
         "Cherry Jam"},
        {"the starting cream",
         [](Inventory& i) { i.ReceiveCream("WhiteStar"); },
         Customize("whitestar", "creamskin", "owned", 0),
         {},
         "v0",
         ""},
        {"a new cream",
         [](Inventory& i) { i.ReceiveCream("Gumball"); },
         Customize("gumball", "creamskin", "lootbox", price),
         {"Unlocked"},
         "v0",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored inventory is removed first, or a valve received in one case would count as
        // owned in the next.
        Engine::Prefs::DeleteAll();
        inventory = Inventory::Create();
        analytics->Clear();
        host->sounds.clear();
        c.op(*inventory);
        EXPECT_EQ(Sent(), Strings{c.analytics});
        EXPECT_EQ(host->sounds, c.sounds);
        // Receiving a valve or a jam also makes it the current one. The cream cases leave both as
        // they were, so the valve is still the starting v0.
        EXPECT_EQ(inventory->ValveName(), c.valve);
        EXPECT_EQ(inventory->CurrentConfiture(), c.jam);
        EXPECT_TRUE(Engine::Prefs::HasKey("inventory")) << "saved, owned or not";
        EXPECT_NE(inventory->LastReceiveItem(), "");
    }
    // This looks at the inventory of the last case, which added Gumball behind the starting cream.
    EXPECT_EQ(inventory->AvailableCreams(), (Strings{"WhiteStar", "Gumball"}));
}

TEST_F(InventoryItemsTest, ChoosingTheCurrentItem) {
    // The second argument silences the event: pony and WhiteStar, set with true, are missing from
    // the events expected below. The value tells a starting item from the others, 0 for v0 and 120
    // for cat, while the reason is "owned" for both.
    inventory->SetCurrentValve("cat", false);
    inventory->SetCurrentValve("v0", false);
    inventory->SetCurrentValve("pony", true);
    EXPECT_EQ(inventory->ValveName(), "pony");
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory")) << "the shop saves after choosing a valve";
    inventory->SetCurrentCream("Gumball", false);
    inventory->SetCurrentCream("WhiteStar", true);
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory"));
    // Choosing a jam saves by itself, unlike choosing a valve or a cream. It is silent here, so
    // the single choco event comes from the repeated call with false.
    inventory->SetCurrentConfiture("choco", true);
    EXPECT_EQ(inventory->CurrentConfiture(), "choco");
    EXPECT_TRUE(Engine::Prefs::HasKey("inventory"));
    inventory->SetCurrentConfiture("choco", false);
    EXPECT_EQ(Sent(),
              (Strings{Customize("cat", "valve", "owned", kItemPrice), Customize("v0", "valve", "owned", 0),
                       Customize("gumball", "creamskin", "owned", kItemPrice),
                       Customize("choco", "confiture", "owned", kItemPrice)}));
}

TEST_F(InventoryItemsTest, OwnedListsAndPlainReceipts) {
    // Levels have no owned list, so the answer is null and a caller must check it before use. For
    // valves the address is compared: the caller gets the inventory's own list and not a copy.
    EXPECT_EQ(inventory->GetAvailableItems(AssetType::Level), nullptr);
    EXPECT_EQ(inventory->GetAvailableItems(AssetType::Valve), &inventory->AvailableValves());
    EXPECT_FALSE(inventory->TryReceiveItem(AssetType::Level, "CommonLevel", true));
    // A refused receipt, whether the item is already owned or its kind cannot be owned, returns
    // false and saves nothing.
    EXPECT_FALSE(inventory->TryReceiveItem(AssetType::Valve, "v0", true));
    EXPECT_FALSE(Engine::Prefs::HasKey("inventory"));
    EXPECT_TRUE(inventory->TryReceiveItem(AssetType::Valve, "cat", true));
    EXPECT_TRUE(inventory->TryReceiveItem(AssetType::Shape, "tart", true));
    // The last argument asks for the sound. With false here, three successful receipts leave two
    // sounds, and the shape has a different one from the valve.
    EXPECT_TRUE(inventory->TryReceiveItem(AssetType::Confiture, "choco", false));
    EXPECT_EQ(host->sounds, (Strings{"Unlocked", "DessertUnlock"}));
    // This way of receiving reports nothing: no event is sent and the shape callback stays silent,
    // even for tart.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(inventory->LastReceiveItem(), "choco");
    EXPECT_TRUE(inventory->IsItemAvailable(AssetType::Valve, "cat"));
    // IsItemAvailable looks in the list of one kind, whereas Contains searches across kinds, so
    // cat is found by the latter without naming a type.
    EXPECT_FALSE(inventory->IsItemAvailable(AssetType::CreamSkin, "cat"));
    EXPECT_TRUE(inventory->Contains("cat"));
    EXPECT_TRUE(inventory->Contains("choco"));
    EXPECT_FALSE(inventory->Contains("pony"));
    EXPECT_EQ(inventory->GetLastAvailableShape(), "tart");
    // No save was asked for, so a successful receipt must write the inventory itself, with or
    // without the sound.
    EXPECT_NE(Stored().find(R"("AvailableConfiture":["choco"])"), std::string::npos);
}

TEST_F(InventoryItemsTest, TheNextShapeAndItsPrice) {
    // macaron is never handed out; eclair comes first and has its own price.
    ASSERT_NE(inventory->GetNext(AssetType::Shape), nullptr);
    EXPECT_EQ(inventory->GetNext(AssetType::Shape)->Info.Name, "eclair");
    EXPECT_EQ(inventory->GetNextShapeStarsPrice(), 40);
    inventory->ReceiveShape("eclair", false, false, false);
    EXPECT_EQ(inventory->GetNext(AssetType::Shape)->Info.Name, "donut") << "equal orders keep library order";
    EXPECT_EQ(inventory->GetNextShapeStarsPrice(), kStarsForShape);
    // donut brings bagel along, so the next shape is tart although bagel precedes it in the
    // library.
    inventory->ReceiveShape("donut", false, false, false);
    EXPECT_EQ(inventory->GetNext(AssetType::Shape)->Info.Name, "tart");
    inventory->ReceiveShape("tart", false, false, false);
    EXPECT_EQ(inventory->GetNext(AssetType::Shape), nullptr);
    // With no shape left there is no price, and -1 says so. It must not be taken for an amount of
    // stars.
    EXPECT_EQ(inventory->GetNextShapeStarsPrice(), -1);
    // A level is never owned, so the lookup keeps answering with one even when the shapes have run
    // out.
    EXPECT_EQ(inventory->GetNext(AssetType::Level)->Info.Name, "CommonLevel");
}

TEST_F(InventoryItemsTest, SomethingToBuyNeedsTheCoinsAndAnUnownedItem) {
    const std::vector<AssetType> shop = {AssetType::Valve, AssetType::CreamSkin};
    // One coin short, 119 against a price of 120, is not enough, while exactly 120 is.
    inventory->SetBucks(kItemPrice - 1);
    EXPECT_FALSE(inventory->CanPurchaseSomething(shop));
    inventory->SetBucks(kItemPrice);
    EXPECT_TRUE(inventory->CanPurchaseSomething(shop));
    EXPECT_TRUE(inventory->CanPurchaseSomething(AssetType::Valve));
    // Receiving an item this way takes no coins, so the wallet stays at 120 and the answers below
    // change only with what is left to own.
    inventory->TryReceiveItem(AssetType::Valve, "pony", false);
    inventory->TryReceiveItem(AssetType::Valve, "cat", false);
    EXPECT_FALSE(inventory->CanPurchaseSomething(AssetType::Valve));
    EXPECT_TRUE(inventory->CanPurchaseSomething(shop)) << "a cream is still to buy";
    inventory->TryReceiveItem(AssetType::CreamSkin, "Gumball", false);
    EXPECT_FALSE(inventory->CanPurchaseSomething(shop));
    // The catalogue has an unowned level and the coins suffice, but levels are not for sale.
    EXPECT_FALSE(inventory->CanPurchaseSomething(AssetType::Level));
}

TEST_F(InventoryItemsTest, NewItemsStayNewUntilTheirKindIsMarkedKnown) {
    // The items a new inventory starts with do not count as new.
    EXPECT_FALSE(inventory->IsHasNewItems({AssetType::Valve, AssetType::Shape}));
    inventory->TryReceiveItem(AssetType::Valve, "pony", false);
    EXPECT_TRUE(inventory->IsHasNewItems({AssetType::Shape, AssetType::Valve}));
    EXPECT_FALSE(inventory->IsHasNewItems({AssetType::Shape, AssetType::Level}));
    // The receipt above may have saved as well, so the counter is reset to measure SetItemsKnown
    // alone.
    prefs().ResetCounts();
    inventory->SetItemsKnown({AssetType::Level, AssetType::Valve});
    EXPECT_FALSE(inventory->IsHasNewItems({AssetType::Valve}));
    EXPECT_EQ(prefs().SaveCount(), 1);
    // The seen names are stored one after another, each closed by a line break: the starting v0,
    // then pony.
    EXPECT_NE(Engine::Prefs::GetString("NewItemsDetection").find("v0\npony\n"), std::string::npos);
    inventory->SetItemsKnown({AssetType::Valve});
    EXPECT_EQ(prefs().SaveCount(), 1) << "nothing new, nothing saved";

    // A later launch reads the seen set back.
    EXPECT_FALSE(Inventory(std::nullopt).IsHasNewItems({AssetType::Valve}));
}

TEST_F(InventoryItemsTest, TheNextLevelIsAnExtraOneWhenItsSettingsSaySo) {
    // The scoped graph stands in for the levels graph during this test. It begins without current
    // settings, which must read as an ordinary level and not fail.
    Testing::ScopedLevelsGraph graph;
    EXPECT_FALSE(inventory->IsNextExtraLevel()) << "no settings";
    auto settings = std::make_shared<Code::LevelSettings>();
    settings->isBonusLevel = true;
    graph->currentSettings = settings;
    EXPECT_TRUE(inventory->IsNextExtraLevel());
}

TEST_F(InventoryItemsTest, DeveloperOperations) {
    inventory->UnlockAll(AssetType::Valve);
    EXPECT_EQ(inventory->AvailableValves(), (Strings{"v0", "pony", "cat"}));
    // Everything in the catalogue is given, macaron included, although it is never offered as a
    // next shape.
    inventory->UnlockAll(AssetType::Shape);
    Strings shapes = kBaseShapes;
    // donut brings bagel of its subcategory first.
    for (const char* s : {"macaron", "eclair", "bagel", "donut", "tart"}) shapes.push_back(s);
    EXPECT_EQ(inventory->AvailableShapes(), shapes);
    EXPECT_TRUE(received.empty());
    EXPECT_NE(Stored().find("macaron"), std::string::npos);

    // The valves and shapes are owned already, so what this adds is the missing cream and the jam.
    inventory->GetAllContent();
    EXPECT_EQ(inventory->AvailableCreams(), (Strings{"WhiteStar", "Gumball"}));
    EXPECT_EQ(inventory->AvailableConfiture(), Strings{"choco"});

    // The current cream lives in the gameplay rules and not in the inventory. It is set to Gumball
    // first, so the return to WhiteStar shows that the reset reaches the rules too.
    host->rules = std::make_shared<Code::GameplayRules>();
    host->rules->CreamSkin.SetValue(std::string("Gumball"));
    inventory->SetBucks(77);
    inventory->ResetToDefault();
    EXPECT_EQ(inventory->AvailableShapes(), kBaseShapes);
    EXPECT_EQ(inventory->AvailableValves(), Strings{"v0"});
    EXPECT_EQ(inventory->AvailableConfiture(), Strings{});
    EXPECT_EQ(inventory->ValveName(), "v0");
    EXPECT_EQ(host->rules->CreamSkin.Value(), std::optional<std::string>("WhiteStar"));
    EXPECT_EQ(inventory->Bucks(), 77) << "the wallet stays";
    // The reset is stored as well, otherwise the next launch would bring the unlocked valves back.
    EXPECT_NE(Stored().find(R"("AvailableValves":["v0"])"), std::string::npos);
}

}  // namespace

/*
 * Checks the shop box as a player uses it: tabs, the order and state of cells, a random purchase
 * for coins, coins for a video, and what closing marks as seen. The catalogue and balance are set
 * up in the BeforeEnvironment hook, SetUp gives the player some items, and Open shows the box
 * through the message stack. The tests then find cells by name with Shown and Cell, which both
 * read the current tab, so a change of tab changes what they return. Highlights and video timing
 * run over frames, hence the calls to Run before some checks, while analytics handlers collect
 * events as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopItemsGrid.h"
#include "game/metagame/ShopItemsScroll.h"
#include "game/metagame/ShopTabsHandler.h"
#include "game/metagame/ShopTemplates.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/Inventory.h"
#include "game/shell/VideoButton.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;
using Strings = std::vector<std::string>;
using Result = Modules::General::Abstraction::AdActionResultType;

// The shop from its template over a catalogue of three valves, two cream skins, four jams (one
// that cannot be received) and two shapes; the player owns "v0", "WhiteStar", the jams "honey"
// then "choco" (in that order) and the shape "tart"; only the start items "v0" and "WhiteStar" are seen.
class ShopBoxTest : public Testing::BoxFixture {
protected:
    void BeforeEnvironment() override {
        balance = std::make_shared<Code::BalanceData>();
        Code::BalanceDataProvider::Create(balance);
        // The last number of an entry is its order within its type. v2 stands before v1 and plum
        // (3) before honey (2), so a list sorted by order differs from one that merely follows the
        // catalogue. The true on berry marks it as not receivable.
        const std::vector<Testing::LibraryEntry> entries = {
            {"/Valves/v0", "v0", AssetType::Valve, 0},
            {"/Valves/v2", "v2", AssetType::Valve, 2},
            {"/Valves/v1", "v1", AssetType::Valve, 1},
            {"/Creams/WhiteStar", "WhiteStar", AssetType::CreamSkin, 0},
            {"/Creams/Mint", "Mint", AssetType::CreamSkin, 1},
            {"/Jams/choco", "choco", AssetType::Confiture, 0},
            {"/Jams/berry", "berry", AssetType::Confiture, 1, true},
            {"/Jams/plum", "plum", AssetType::Confiture, 3},
            {"/Jams/honey", "honey", AssetType::Confiture, 2},
            {"/Shapes/tart", "tart", AssetType::Shape, 0},
            {"/Shapes/pie", "pie", AssetType::Shape, 1},
        };
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(), entries);
    }
    void SetUp() override {
        BoxFixture::SetUp();
        inventory->AvailableValves() = {"v0"};
        inventory->AvailableCreams() = {"WhiteStar"};
        // The order matters: honey comes first although its order number is 2 and choco's is 0, so
        // the order received can be told from the catalogue's.
        inventory->AvailableConfiture() = {"honey", "choco"};
        inventory->AvailableShapes() = {"tart"};
        inventory->SetValveName("v0");
        inventory->SetBucks(0);
        Code::ShopTemplates::Register();
        UseBoxes({Code::ShopTemplates::kShopBox});
        Engine::Resources::Add("Tests/On", on);
        Engine::Resources::Add("Tests/Off", off);
        auto* facade = dynamic_cast<Tarv::Analytics*>(Tarv::ComponentBase::Analytics());
        facade->OnEventSent().Add(System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&>(
            [this](const std::string& name, const Modules::General::Abstraction::ObjectMap& data) {
                // Joins item, category and reason into one line, such as "v1 valve soft_random",
                // so that a test compares a single string per event. An absent field leaves its
                // part empty.
                if (name == "customize")
                    customized.push_back(data.value("item_id", std::string()) + " " + data.value("category", std::string()) +
                                         " " + data.value("reason", std::string()));
                if (name == "open_window") windows.push_back(data.value("window_id", std::string()));
            }));
    }
    void TearDown() override {
        Code::BalanceDataProvider::Clear();
        BoxFixture::TearDown();
    }
    // The test sprites can be set only once the box exists, by when it may have chosen its button
    // picture already. UpdateButtons makes it choose again, and CanBuy depends on that. A box that
    // was not shown is returned as null for the caller to assert.
    Code::ShopBox* Open(std::optional<Code::ContentItemInfo> item = std::nullopt) {
        box = env->UI->Messages->ShowShopBox(std::move(item));
        if (box != nullptr) {
            box->openNowButtonSpriteOn = Engine::AssetRef<Engine::Sprite>("Tests/On");
            box->openNowButtonSpriteOff = Engine::AssetRef<Engine::Sprite>("Tests/Off");
            box->UpdateButtons();
        }
        return box;
    }
    // Dereferences box, so a test must have opened the shop before using this or the helpers built
    // on it.
    Code::ShopTabsHandler& Tabs() const { return *box->tabsHandler; }
    const Code::ShopTabSettings& Tab(AssetType type) const { return *Tabs().FindTabForItem(Item(type, "")); }
    static Code::ContentItemInfo Item(AssetType type, const std::string& name) {
        Code::ContentItemInfo info;
        info.AssetType = type;
        info.Name = name;
        return info;
    }
    // The names the current tab's cells show, in order.
    Strings Shown() const {
        Strings names;
        for (const auto& page : Tabs().Scroll()->Pages())
            for (const auto& cell : page->AvailableItems())
                if (cell->gameObject()->activeSelf() && cell->ItemInfo()) names.push_back(cell->ItemInfo()->Name);
        return names;
    }
    // Unlike Shown, this also finds cells that are switched off. Null means that no cell of the
    // current tab carries the name, even if another tab has it.
    Code::ShopItem* Cell(const std::string& name) const {
        for (const auto& page : Tabs().Scroll()->Pages())
            for (const auto& cell : page->AvailableItems())
                if (cell->ItemInfo() && cell->ItemInfo()->Name == name) return cell.Get();
        return nullptr;
    }
    // Asks for both signs of a live button, so one that can be tapped but shows the off picture
    // counts as not buyable.
    bool CanBuy() const {
        return box->openNowButton->interactable() && box->openNowButtonImage->sprite == on;
    }

    // The record handed to the provider; tests change it directly before opening the shop.
    std::shared_ptr<Code::BalanceData> balance;
    // Not owned here. It goes stale once the box is closed, until Open sets it again.
    Code::ShopBox* box = nullptr;
    std::shared_ptr<Engine::Sprite> on = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> off = std::make_shared<Engine::Sprite>();
    Strings customized;
    Strings windows;
};

TEST_F(ShopBoxTest, OpensOnTheInitialTabAndReportsEachTab) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Tabs().CurrentTab()->assetsType, AssetType::Valve);
    EXPECT_EQ(Shown(), (Strings{"v0", "v1", "v2"}));
    Tabs().ChangeTab(Tab(AssetType::Shape));
    EXPECT_TRUE(box->shapeProgressRoot->activeSelf()) << "the next-shape bar shows on the Shape tab";
    EXPECT_FALSE(box->openNowButton->gameObject()->activeSelf());
    Tabs().ChangeTab(Tab(AssetType::Valve));
    EXPECT_FALSE(box->shapeProgressRoot->activeSelf());
    // Opening reports its tab too, so two changes give three entries, and a return to a tab is
    // reported again.
    EXPECT_EQ(windows, (Strings{"skins/valves", "skins/desserts", "skins/valves"}));
}

TEST_F(ShopBoxTest, AJamTabListsOwnedJamsInTheOrderReceivedThenTheRest) {
    ASSERT_NE(Open(), nullptr);
    Tabs().ChangeTab(Tab(AssetType::Confiture));
    EXPECT_EQ(Shown(), (Strings{"honey", "choco", "plum"})) << "berry cannot be received";
}

// The price is 500, so 499 coins are refused. In the last case berry and pie are still not owned,
// yet neither is a candidate: berry cannot be received and shapes are barred from random opening.
TEST_F(ShopBoxTest, OpenNowNeedsTheFlagACandidateAndTheCoins) {
    struct Case {
        const char* name;
        int coins;
        bool randomPurchase;
        bool ownEverything;
        bool canBuy;
    } cases[] = {
        {"enough coins", 500, true, false, true},
        {"one coin short", 499, true, false, false},
        {"the balance forbids it", 10000, false, false, false},
        {"nothing left but banned shapes", 10000, true, true, false},
    };
    for (const auto& c : cases) {
        // The flag and the coins are set anew for each case, but owned items are not taken back,
        // so the case that owns everything has to stay last.
        balance->isRandomShopItemPurchase = c.randomPurchase;
        inventory->SetBucks(c.coins);
        if (c.ownEverything) {
            inventory->AvailableValves() = {"v0", "v1", "v2"};
            inventory->AvailableCreams() = {"WhiteStar", "Mint"};
            inventory->AvailableConfiture() = {"honey", "choco", "plum"};
        }
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(CanBuy(), c.canBuy) << c.name;
        EXPECT_EQ(box->openNowButtonImage->sprite, c.canBuy ? on : off) << c.name;
        box->Close();
        StepFrames(1);
    }
}

// With creams and jams complete, the valves v1 and v2 are what is left to win. v1 has the lower
// order number, so the result of the random purchase is certain.
TEST_F(ShopBoxTest, ABuyWithExactlyThePriceOpensTheOneCandidate) {
    inventory->AvailableCreams() = {"WhiteStar", "Mint"};
    inventory->AvailableConfiture() = {"honey", "choco", "plum"};
    inventory->SetBucks(500);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(CanBuy());
    Tap(box->openNowButton);
    // Coins, ownership and events are settled right after the tap. The valve in use is checked
    // only after three more seconds, because it is the highlight that puts the new one on.
    EXPECT_EQ(inventory->Bucks(), 0);
    EXPECT_TRUE(inventory->IsItemAvailable(AssetType::Valve, "v1")) << "the lowest-order valve not owned";
    EXPECT_EQ(customized, Strings{"v1 valve soft_random"});
    EXPECT_EQ(Events("soft_currency"), Strings{"soft_currency buy_item/random_item -500"});
    Run(3.0f);
    EXPECT_EQ(inventory->ValveName(), "v1") << "the highlight applies the new valve";
    EXPECT_FALSE(CanBuy()) << "no coins left";
}

TEST_F(ShopBoxTest, ARefusedItemGivesTheCoinsBack) {
    inventory->SetBucks(700);
    ASSERT_NE(Open(), nullptr);
    // A tab of a kind the inventory keeps no list of: its item is a candidate the inventory refuses.
    Tabs().tabsSettings = {{AssetType::InteriorObject, {}, "rooms"}};
    // Lifts the bans so that none of them can rule out the one remaining tab before the inventory
    // gets to refuse its item.
    Tabs().bannedOpenningTypes.clear();
    Code::ContentItemInfo room = Item(AssetType::InteriorObject, "counter");
    ASSERT_FALSE(Tabs().TryOpenItem(room, {}));
    // The balance is compared after the refusal: 700 means that the price was not kept.
    EXPECT_EQ(inventory->Bucks(), 700);
}

TEST_F(ShopBoxTest, VideoResults) {
    struct Case {
        Result result;
        int coins;
        int infoBoxes;
    } cases[] = {{Result::Success, 150, 0}, {Result::NoInternet, 0, 1}, {Result::Error, 0, 0},
                 {Result::Skip, 0, 0},     {Result::NotAvailable, 0, 0}};
    for (const auto& c : cases) {
        // Set back for each case, or the 150 coins paid for a success would carry over into the
        // next one.
        inventory->SetBucks(0);
        ASSERT_NE(Open(), nullptr);
        // Forgets the requests made so far, so that the music found below was asked for during
        // this case.
        sound->requests.clear();
        // Keeps the video pending until FinishPendingShow delivers a result, which leaves room to
        // check the locked input in between.
        ads->HoldShows(true);
        box->OnVideoClick();
        EXPECT_FALSE(box->closeButton->interactable());
        EXPECT_TRUE(box->IsInputReEnablePending());
        // 0.2 seconds is less than the half second after which the input comes back by itself, so
        // the result has to restore it and also cancel the pending return.
        Run(0.2f);
        ads->FinishPendingShow(c.result);
        EXPECT_EQ(inventory->Bucks(), c.coins);
        EXPECT_EQ(InfoBoxes(), c.infoBoxes);
        EXPECT_TRUE(box->closeButton->interactable()) << "a result within the half second gives the input back";
        EXPECT_FALSE(box->IsInputReEnablePending());
        EXPECT_NE(std::find(sound->requests.begin(), sound->requests.end(), "music music01"), sound->requests.end());
        EXPECT_EQ(Shows().back(), "shop");
        env->UI->Messages->CloseAll();
        StepFrames(1);
    }
}

// The show is held and never finished, so no result can free the input. It is still locked after
// 0.3 seconds and free after 0.6, past the half second.
TEST_F(ShopBoxTest, TheHalfSecondGivesTheInputBackWhileTheVideoPlays) {
    ASSERT_NE(Open(), nullptr);
    ads->HoldShows(true);
    box->OnVideoClick();
    Run(0.3f);
    EXPECT_FALSE(box->closeButton->interactable());
    Run(0.3f);
    EXPECT_TRUE(box->closeButton->interactable());
}

// The three valves cover the possible states: v0 is owned, seen and in use; v2 is owned but not
// yet seen, so it carries the new mark; v1 is not owned, so it is hidden and cannot be tapped.
TEST_F(ShopBoxTest, CellStates) {
    inventory->AvailableValves() = {"v0", "v2"};  // the start valve is known from the start
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* name;
        bool hidden, selected, interactable, isNew;
    } valves[] = {
        {"v0", false, true, true, false},
        {"v2", false, false, true, true},
        {"v1", true, false, false, false},
    };
    for (const auto& c : valves) {
        Code::ShopItem* cell = Cell(c.name);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->IsUnknown(), c.hidden) << c.name;
        EXPECT_EQ(cell->unknownItemIcon->gameObject()->activeSelf(), c.hidden) << c.name;
        EXPECT_EQ(cell->selectedFrame->activeSelf(), c.selected) << c.name;
        EXPECT_EQ(cell->button->interactable(), c.interactable) << c.name;
        EXPECT_EQ(cell->newIcon->gameObject()->activeSelf(), c.isNew) << c.name;
    }
    Code::ShopItem* owned = Cell("v2");
    // Forcing hides the cell even though its item is owned, and takes the tap away with it.
    owned->IsUnknownForced(true);
    EXPECT_TRUE(owned->IsUnknown());
    EXPECT_FALSE(owned->button->interactable()) << "a cell forced hidden cannot be tapped";
    owned->IsUnknownForced(false);

    // From here Cell searches the shape tab. pie is not owned, as v1 was not, but it is shown
    // openly because it is the next shape to win.
    Tabs().ChangeTab(Tab(AssetType::Shape));
    EXPECT_FALSE(Cell("pie")->IsUnknown()) << "the shape next to open shows";
    EXPECT_FALSE(Cell("pie")->button->interactable()) << "shapes are never applied";
    EXPECT_FALSE(Cell("tart")->button->interactable());
}

TEST_F(ShopBoxTest, TappingAnOwnedCellAppliesIt) {
    inventory->AvailableValves() = {"v0", "v2"};
    ASSERT_NE(Open(), nullptr);
    Tap(Cell("v2")->button);
    EXPECT_EQ(inventory->ValveName(), "v2");
    EXPECT_TRUE(Cell("v2")->selectedFrame->activeSelf());
    EXPECT_FALSE(Cell("v0")->selectedFrame->activeSelf()) << "every cell refreshes on a selection";
    // Called directly because the cell's button cannot be tapped; the selection must refuse an
    // item that is not owned by itself.
    EXPECT_FALSE(Cell("v1")->TrySelectElement(false)) << "an item not owned is not applied";
}

// The shop opens on the valves and then moves to the jams, so these two types lose their new marks
// on closing. Mint and tart were never on a visited tab, so creams and shapes keep theirs.
TEST_F(ShopBoxTest, ClosingMarksOnlyTheVisitedTypesSeen) {
    inventory->AvailableValves() = {"v0", "v2"};
    inventory->AvailableCreams() = {"WhiteStar", "Mint"};
    ASSERT_NE(Open(), nullptr);
    Tabs().ChangeTab(Tab(AssetType::Confiture));
    // Leaving the valve tab does not yet mark its items as seen; that waits for the box to close.
    ASSERT_TRUE(inventory->IsHasNewItems({AssetType::Valve}));
    Tap(box->closeButton);
    EXPECT_FALSE(inventory->IsHasNewItems({AssetType::Valve}));
    EXPECT_FALSE(inventory->IsHasNewItems({AssetType::Confiture}));
    EXPECT_TRUE(inventory->IsHasNewItems({AssetType::CreamSkin}));
    EXPECT_TRUE(inventory->IsHasNewItems({AssetType::Shape}));
}

TEST_F(ShopBoxTest, OpeningOnAnItemShowsItsTab) {
    ASSERT_NE(Open(Item(AssetType::Confiture, "choco")), nullptr);
    EXPECT_EQ(Tabs().CurrentTab()->assetsType, AssetType::Confiture);
    // Gives the highlight time to finish. The jam is applied by then, and the touch blocker is off
    // again so that the list takes input.
    Run(3.0f);
    EXPECT_EQ(inventory->CurrentConfiture(), "choco") << "the highlight applies an owned jam";
    EXPECT_FALSE(Tabs().Scroll()->touchBlocker->activeSelf());
}

}  // namespace

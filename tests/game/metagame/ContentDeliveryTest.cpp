/*
 * Checks which prize ContentDelivery picks and how it hands one over. SetUp fills the resource
 * store with items and their templates, then creates the environment whose inventory the tests
 * work on. To set up a pick, Own writes the owned lists and the last received item, and the names
 * that GetPrize or GetPrizes return are compared. Giving goes the other way: ApplyPrize is called,
 * then the inventory and the rules are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/CreamSkinAsset.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/ContentDelivery.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;
using Strings = std::vector<std::string>;

// A catalogue of valves, cream skins and jams with a template each (the jam "berry" cannot be
// received), over an environment whose player owns the start data ("v0", "WhiteStar").
class ContentDeliveryTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        MakeFacade();
        const std::vector<Testing::LibraryEntry> entries = {
            {"/Valves/v0", "v0", AssetType::Valve, 0},
            {"/Valves/cat", "cat", AssetType::Valve, 2},
            {"/Valves/pony", "pony", AssetType::Valve, 1},
            {"/Creams/WhiteStar", "WhiteStar", AssetType::CreamSkin, 0},
            {"/Creams/Gumball", "Gumball", AssetType::CreamSkin, 1},
            {"/Creams/Mint", "Mint", AssetType::CreamSkin, 2},
            {"/Jams/choco", "choco", AssetType::Confiture, 0},
            {"/Jams/berry", "berry", AssetType::Confiture, 1, true},
            {"/Jams/honey", "honey", AssetType::Confiture, 2},
        };
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(), entries);
        const Code::ContentManager paths(config->GetContentLibraryPath());
        for (const auto& element : paths.Library().Elements) {
            Engine::GameObject* object = Engine::GameObject::Create(element.Info.Name);
            Code::ContentAsset* asset = nullptr;
            switch (element.Info.AssetType) {
                case AssetType::Valve: asset = object->AddComponent<Code::ValveAsset>(); break;
                case AssetType::CreamSkin: asset = object->AddComponent<Code::CreamSkinAsset>(); break;
                default: asset = object->AddComponent<Code::ConfitureAsset>(); break;
            }
            asset->Name = element.Info.Name;
            const std::string templatePath = "Templates/" + element.Info.Name;
            // The empty owner makes a shared_ptr that points at the component without owning it,
            // so dropping the last copy deletes nothing and the game object keeps its component.
            Engine::Resources::Add(templatePath, std::shared_ptr<Code::ContentAsset>(std::shared_ptr<void>(), asset));
            // Links item to template by path, so "cat" leads to "Templates/cat". The link is
            // written into the object Load returns and relies on later loads giving that same
            // object.
            Engine::Resources::Load<Code::ContentItem>(paths.ItemPath(element))->Asset =
                Engine::AssetRef<Code::ContentAsset>(templatePath);
        }
        // Created once the store is filled, so the catalogue and templates are already in place.
        // The inventory pointer is borrowed and valid only while the environment lives.
        Code::Env::Create(config);
        inventory = Code::Env::Instance()->Inventory.get();
    }
    static std::string NameOf(const std::shared_ptr<Code::ContentAsset>& asset) { return asset ? asset->Name : "none"; }
    static Strings NamesOf(const std::vector<std::shared_ptr<Code::ContentAsset>>& assets) {
        Strings names;
        for (const auto& asset : assets) names.push_back(NameOf(asset));
        return names;
    }
    // Owned lists set directly (no reports), and the item received last.
    void Own(Strings valves, Strings creams, Strings jams, std::string last) {
        // The lists come by value and are moved in, so the caller's copies stay whole for later
        // comparison.
        inventory->AvailableValves() = std::move(valves);
        inventory->AvailableCreams() = std::move(creams);
        inventory->AvailableConfiture() = std::move(jams);
        inventory->SetLastReceiveItem(std::move(last));
    }

    Code::ContentDelivery delivery;
    Code::Inventory* inventory = nullptr;
};

TEST_F(ContentDeliveryTest, APlayerGetsThePredefinedPrizesFirstThenThePonyForTheNineChests) {
    EXPECT_EQ(NameOf(delivery.GetPrize(true)), "choco");
    EXPECT_EQ(NameOf(delivery.GetPrize(false)), "choco");

    // Now the argument matters: true gives "pony", while false follows the rotation from a jam to
    // a cream skin and takes "Gumball" ahead of "Mint".
    Own({"v0"}, {"WhiteStar"}, {"choco"}, "choco");
    EXPECT_EQ(NameOf(delivery.GetPrize(true)), "pony");
    EXPECT_EQ(NameOf(delivery.GetPrize(false)), "Gumball");

    Own({"v0", "pony"}, {"WhiteStar", "Gumball"}, {"choco"}, "Gumball");
    EXPECT_EQ(NameOf(delivery.GetPrize(true)), "cat") << "after a cream skin comes a valve";
    EXPECT_EQ(NameOf(delivery.GetPrize(false)), "cat");
}

// The kinds follow each other as valve, jam, cream skin and valve again, starting after the kind
// received last. A kind with nothing left is passed over, and "berry" is in no expected list
// because it cannot be received.
TEST_F(ContentDeliveryTest, PrizesRotateThroughTheKindsAndSkipWhatIsOwnedOrExhausted) {
    // In "one cream skin left" a jam is due after the valve "cat", but both receivable jams are
    // owned, so "Mint" is picked. It is not offered twice, so one prize comes back though three
    // were asked for.
    const struct {
        const char* name;
        Strings valves, creams, jams;
        std::string last;
        int count;
        Strings prizes;
    } cases[] = {
        {"after a valve: a jam, then a cream skin", {"v0", "pony"}, {"WhiteStar"}, {}, "pony", 2, {"choco", "Gumball"}},
        {"no jam left: a cream skin, then a valve", {"v0", "pony"}, {"WhiteStar"}, {"choco", "honey"}, "pony", 2,
         {"Gumball", "cat"}},
        {"an unknown last item counts as a shape", {"v0"}, {"WhiteStar"}, {}, "waffle_3", 3, {"pony", "choco", "Gumball"}},
        {"one cream skin left", {"v0", "pony", "cat"}, {"WhiteStar", "Gumball"}, {"choco", "honey"}, "cat", 3, {"Mint"}},
        {"the same kind twice, no item twice", {"v0", "pony", "cat"}, {"WhiteStar"}, {"choco", "honey"}, "cat", 3,
         {"Gumball", "Mint"}},
        {"nothing left", {"v0", "pony", "cat"}, {"WhiteStar", "Gumball", "Mint"}, {"choco", "honey"}, "Mint", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.valves, c.creams, c.jams, c.last);
        EXPECT_EQ(NamesOf(delivery.GetPrizes(c.count)), c.prizes);
        EXPECT_EQ(inventory->AvailableValves(), c.valves) << "the owned lists are not touched";
    }
    // With every receivable item owned a single pick is null, where GetPrizes gives an empty list.
    Own({"v0", "pony", "cat"}, {"WhiteStar", "Gumball", "Mint"}, {"choco", "honey"}, "Mint");
    EXPECT_EQ(delivery.GetPrize(false), nullptr);
    EXPECT_EQ(delivery.GetPrize(true), nullptr);
}

TEST_F(ContentDeliveryTest, APrizeIsGivenByItsKind) {
    // AssetType::None leaves the name alone to find "Mint"; the temporary pointer lives until the
    // call returns.
    delivery.ApplyPrize(Code::Env::Instance()->Content->LoadContentAsset<Code::ContentAsset>(AssetType::None, "Mint").get());
    EXPECT_EQ(inventory->AvailableCreams().back(), "Mint");
    EXPECT_EQ(Code::Env::Instance()->Rules->CreamSkin.Value(), "Mint") << "outside a level the stored skin changes";

    Code::ContentItemInfo valve;
    valve.Name = "cat";
    valve.AssetType = AssetType::Valve;
    delivery.ApplyPrize(valve);
    EXPECT_EQ(inventory->ValveName(), "cat");

    Code::ContentItemInfo level;
    level.Name = "CommonLevel";
    level.AssetType = AssetType::Level;
    // Neither a level nor a null pointer may disturb the inventory, so "cat" from the valve above
    // stays last.
    delivery.ApplyPrize(level);
    delivery.ApplyPrize(nullptr);
    EXPECT_EQ(inventory->LastReceiveItem(), "cat") << "other kinds give nothing";
}

}  // namespace

/*
 * Picks the next content item to offer as a prize and hands a won item to the inventory. A single
 * prize is looked for in order: the special item of the one screen, the predefined names, then a
 * rotation over three kinds; a request for several goes straight to the rotation. Picking only
 * reads the inventory, so an offered item stays unowned, and can be offered again, until one of
 * the apply methods is called. Both overloads of ApplyPrize end in one switch on the kind. The
 * environment is looked up again in each call, so no pointer to it is kept between calls.
 */
#include "game/metagame/ContentDelivery.h"

#include <algorithm>

#include "game/gameplay/GameplayRules.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace {

using AssetType = ContentAsset::AssetType;

Inventory* TheInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

const ContentManager* TheContent() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Content.get() : nullptr;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Valve after a cream skin or a shape, a jam after a valve, a cream skin after a jam.
AssetType NextInRotation(AssetType type) {
    // The default branch takes shapes and other kinds as well as cream skins, so whatever kind the
    // rotation starts from, it is inside the three-kind cycle after one step.
    switch (type) {
        case AssetType::Valve: return AssetType::Confiture;
        case AssetType::Confiture: return AssetType::CreamSkin;
        default: return AssetType::Valve;
    }
}

}  // namespace

std::shared_ptr<ContentAsset> ContentDelivery::GetPrize(bool nineCheshsScreen) {
    Inventory* inventory = TheInventory();
    const ContentManager* content = TheContent();
    if (inventory == nullptr || content == nullptr) return nullptr;
    // This test stands before the predefined list, so a player who owns only "choco" is offered
    // "pony" on this screen and "Gumball" elsewhere.
    if (nineCheshsScreen && inventory->Contains(predefinedItems[0]) && !inventory->Contains(ponyPrizeName))
        return content->LoadContentAsset<ContentAsset>(AssetType::Valve, ponyPrizeName);
    // Null here means that both predefined items are owned or that the template of the first
    // unowned one did not load; either way the rotation decides.
    if (std::shared_ptr<ContentAsset> predefined = TryGetPredefined()) return predefined;
    std::vector<std::shared_ptr<ContentAsset>> prizes = GetPrizes(1);
    return prizes.empty() ? nullptr : prizes.front();
}

std::vector<std::shared_ptr<ContentAsset>> ContentDelivery::GetPrizes(int count) {
    std::vector<std::shared_ptr<ContentAsset>> prizes;
    Inventory* inventory = TheInventory();
    const ContentManager* content = TheContent();
    if (inventory == nullptr || content == nullptr) return prizes;

    // One row per rotating kind, local to the call: owned starts as the inventory's list and also
    // takes the names picked below, and exhausted is set once a search of the kind gives nothing.
    struct Kind {
        AssetType type;
        std::vector<std::string> owned;
        int inCatalogue;
        bool exhausted = false;
    };
    Kind kinds[] = {{AssetType::Valve, inventory->AvailableValves(), content->Library().GetCount(AssetType::Valve)},
                    {AssetType::CreamSkin, inventory->AvailableCreams(), content->Library().GetCount(AssetType::CreamSkin)},
                    {AssetType::Confiture, inventory->AvailableConfiture(),
                     content->Library().GetCount(AssetType::Confiture)}};
    auto kindOf = [&kinds](AssetType type) -> Kind& {
        for (Kind& kind : kinds)
            if (kind.type == type) return kind;
        return kinds[0];
    };
    // The size test alone could not end the loop. With 10 items in the catalogue, 2 of them not
    // receivable and 8 owned, 8 < 10 stays true; the exhausted flag set after the failed search
    // stops it.
    auto anyLeft = [&kinds] {
        return std::any_of(std::begin(kinds), std::end(kinds), [](const Kind& kind) {
            return !kind.exhausted && static_cast<int>(kind.owned.size()) < kind.inCatalogue;
        });
    };

    // The rotation goes on from the kind of the last received item: after a valve, three prizes
    // come as jam, cream skin, valve. With no known last item it starts as if after a shape, so
    // with a valve.
    AssetType current = content->Library().GetItemsType(inventory->LastReceiveItem());
    if (current == AssetType::None) current = AssetType::Shape;
    while (count > 0 && anyLeft()) {
        current = NextInRotation(current);
        Kind& kind = kindOf(current);
        std::string name;
        std::shared_ptr<ContentAsset> item = FindNew(current, kind.owned, name);
        if (!item) {
            // A failed pick does not lower count; the next kind is tried in its place. A template
            // that does not load also ends its kind, as the same first entry would be found again.
            kind.exhausted = true;
            continue;
        }
        // The inventory does not change during the loop, so this entry is what keeps a later round
        // from picking the same item twice.
        kind.owned.push_back(name);
        prizes.push_back(std::move(item));
        --count;
    }
    return prizes;
}

std::shared_ptr<ContentAsset> ContentDelivery::TryGetPredefined() {
    Inventory* inventory = TheInventory();
    const ContentManager* content = TheContent();
    if (inventory == nullptr || content == nullptr) return nullptr;
    for (const char* name : predefinedItems)
        if (!inventory->Contains(name)) return content->LoadContentAsset<ContentAsset>(AssetType::None, name);
    return nullptr;
}

std::shared_ptr<ContentAsset> ContentDelivery::TryGetNew(AssetType assetType, const std::vector<std::string>& alreadyOwned) {
    std::string name;
    return FindNew(assetType, alreadyOwned, name);
}

std::shared_ptr<ContentAsset> ContentDelivery::FindNew(AssetType assetType, const std::vector<std::string>& alreadyOwned,
                                                       std::string& name) const {
    const ContentManager* content = TheContent();
    if (content == nullptr) return nullptr;
    const std::vector<const ContentItemInfo*> infos =
        content->GetAvailableInfos(assetType, [&alreadyOwned](const ContentItemInfo& info) {
            return !info.CannotBeReceived && !Holds(alreadyOwned, info.Name);
        });
    if (infos.empty()) return nullptr;
    // The name is set before the template is loaded, so it can be filled although the result is
    // null; callers test the result.
    name = infos.front()->Name;
    return content->LoadContentAsset<ContentAsset>(assetType, name);
}

void ContentDelivery::ApplyPrize(const ContentAsset* prize) {
    if (prize != nullptr) Apply(prize->GetAssetType(), prize->Name);
}

void ContentDelivery::ApplyPrize(const ContentItemInfo& prizeInfo) {
    Apply(prizeInfo.AssetType, prizeInfo.Name);
}

void ContentDelivery::ApplyShape(const std::string& shape) {
    if (Inventory* inventory = TheInventory()) inventory->ReceiveShape(shape, true, true, false);
}

void ContentDelivery::Apply(AssetType type, const std::string& name) {
    Inventory* inventory = TheInventory();
    if (inventory == nullptr) return;
    switch (type) {
        case AssetType::CreamSkin:
            // The live cream of a level in play takes the skin with the gameplay; here only the
            // stored option changes.
            if (Env* env = Env::Instance(); env != nullptr && env->Rules) env->Rules->CreamSkin.SetValue(name);
            inventory->ReceiveCream(name);
            break;
        case AssetType::Valve: inventory->ApplyValve(name); break;
        case AssetType::Shape: ApplyShape(name); break;
        case AssetType::Confiture: inventory->ReceiveConfiture(name); break;
        default: break;
    }
}

}  // namespace Code

/*
 * Detects a shop purchase by comparing two snapshots of the inventory, each holding the coin count
 * and the owned names by item type. Take makes a snapshot and Since, called on the later one,
 * looks for a single new name bought with coins.
 */
#include "app/ShopPurchase.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "game/shell/ContentAsset.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "runtime/Type.h"

namespace App {
namespace {

using AssetType = Code::ContentAsset::AssetType;

// The type's name comes from the runtime's enum data, with "item" when the value has none. The
// cast to unsigned char matters because std::tolower is undefined for negative values.
std::string LowerName(AssetType type) {
    const std::string* name = System::TypeOf<AssetType>().GetEnumName(static_cast<std::int64_t>(type));
    std::string lower = name != nullptr ? *name : std::string("item");
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

ShopPurchase ShopPurchase::Take() {
    ShopPurchase now;
    Code::Env* env = Code::Env::Instance();
    Code::Inventory* inventory = env != nullptr ? env->Inventory.get() : nullptr;
    if (inventory == nullptr) return now;
    now.taken_ = true;
    now.coins_ = inventory->Bucks();
    // Since matches the lists by index, so this order must be the same in both snapshots.
    for (AssetType type : {AssetType::Valve, AssetType::CreamSkin, AssetType::Confiture, AssetType::Shape}) {
        const std::vector<std::string>* names = inventory->GetAvailableItems(type);
        now.owned_.push_back({LowerName(type), names != nullptr ? *names : std::vector<std::string>{}});
    }
    return now;
}

std::optional<std::string> ShopPurchase::Since(const ShopPurchase& before) const {
    // A missing snapshot, or coins that stayed level or rose, rules out a purchase.
    if (!taken_ || !before.taken_ || coins_ >= before.coins_ || owned_.size() != before.owned_.size())
        return std::nullopt;
    // With coins going from 700 to 200 and 'v2' new among the valves, the result ends in "for
    // 500". No new name leaves it empty.
    std::optional<std::string> bought;
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        const std::vector<std::string>& had = before.owned_[i].names;
        for (const std::string& name : owned_[i].names) {
            if (std::find(had.begin(), had.end(), name) != had.end()) continue;
            if (bought) return std::nullopt;  // more than one item is no purchase of one
            bought = fmt::format("shop: bought '{}' ({}) for {}", name, owned_[i].type, before.coins_ - coins_);
        }
    }
    return bought;
}

}  // namespace App

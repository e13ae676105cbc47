#include "game/shell/Inventory.h"

#include <nlohmann/json.hpp>

#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/LevelsGraph.h"

namespace Code {

using Modules::General::HelperClasses::CustomPrefs;

std::shared_ptr<Inventory> Inventory::Create() {
    auto inventory = std::make_shared<Inventory>();
    const auto stored = CustomPrefs::GetObjectValue<nlohmann::ordered_json>(INVENTORY_PREFS_KEY, nullptr);
    if (stored.is_object()) {
        inventory->currentLevelIndex_ = stored.value("CurrentLevelIndex", 0);
        inventory->bucks_ = stored.value("Coins", 0);
    }
    return inventory;
}

void Inventory::Save() const {
    nlohmann::ordered_json record = {{"CurrentLevelIndex", currentLevelIndex_}, {"Coins", bucks_}};
    CustomPrefs::SetObjectValue(INVENTORY_PREFS_KEY, record);
}

void Inventory::CurrentLevelIndex(int value) {
    if (value == currentLevelIndex_) return;
    currentLevelIndex_ = value;
    onLevelChanged_.Raise();
}

bool Inventory::IsNextExtraLevel() const {
    auto settings = LevelsGraph::Instance()->GetCurrentLevelSettings();
    return settings && settings->isBonusLevel;
}

}  // namespace Code

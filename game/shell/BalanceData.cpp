/*
 * Maps the balance settings between JSON members and struct fields through one shared table,
 * VisitFields. Reading an asset and counting its unread fields both walk that table, so they agree
 * on the names and on the set of fields. Reading goes through from_json and changes the data in
 * place; counting works on a throwaway object and changes nothing outside it.
 */
#include "game/shell/BalanceData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsReadContext.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {
namespace {

// Calls visit(name, field) for each field, in order.
template <class Data, class Visit>
void VisitFields(Data& data, Visit&& visit) {
    // The string is the member's name in the asset. A new field needs a row here, or it is neither
    // read nor counted, and kFieldCount must grow with it: the 36 rows match its value of 36.
    visit("feverModeChance", data.feverModeChance);
    visit("feverModeMinLevel", data.feverModeMinLevel);
    visit("feverModeShapesMin", data.feverModeShapesMin);
    visit("feverModeShapesMax", data.feverModeShapesMax);
    visit("isReceivedShapeHighlightingEnabled", data.isReceivedShapeHighlightingEnabled);
    visit("isCoinsBoxEnabled", data.isCoinsBoxEnabled);
    visit("isCoinsBoxRewardOnlyForVideo", data.isCoinsBoxRewardOnlyForVideo);
    visit("isCoinsBoxBubbleEnabled", data.isCoinsBoxBubbleEnabled);
    visit("coinsBoxExchange", data.coinsBoxExchange);
    visit("coinsBoxPeriodicReward", data.coinsBoxPeriodicReward);
    visit("coinsBoxMaxAmount", data.coinsBoxMaxAmount);
    visit("coinsBoxVideoMultiplier", data.coinsBoxVideoMultiplier);
    visit("cafeUpgradeStartPrice", data.cafeUpgradeStartPrice);
    visit("cafeUpgradeDeltaPrice", data.cafeUpgradeDeltaPrice);
    visit("starsForDessertUnlock", data.starsForDessertUnlock);
    // The spelling "Apear" belongs to the asset's format. Correcting it here alone would leave the
    // stored value unread and the field at its default of 1.0.
    visit("ingameKeysChanceApear", data.ingameKeysChanceApear);
    visit("ingameKeysCount", data.ingameKeysCount);
    visit("isNeedShowKeysChests", data.isNeedShowKeysChests);
    visit("ingameCoinsChanceApear", data.ingameCoinsChanceApear);
    visit("ingameCoinsCount", data.ingameCoinsCount);
    visit("ingameCoinsMinLevel", data.ingameCoinsMinLevel);
    visit("barGradeLevel", data.barGradeLevel);
    visit("itemCoinsPrice", data.itemCoinsPrice);
    visit("videoCoinsMultiplierOnComplete", data.videoCoinsMultiplierOnComplete);
    visit("watchAdSpinnerAlways", data.watchAdSpinnerAlways);
    visit("watchAdNeedCountdown", data.watchAdNeedCountdown);
    visit("gameplaySpeed", data.gameplaySpeed);
    visit("isLotteryEnabled", data.isLotteryEnabled);
    visit("timesPlayerCanGetAdditionalCard", data.timesPlayerCanGetAdditionalCard);
    visit("lotteryFrequency", data.lotteryFrequency);
    visit("countOfAdditionalPrizes", data.countOfAdditionalPrizes);
    visit("coinsMultiplierInLottery", data.coinsMultiplierInLottery);
    visit("lotteryCountCardsPerAdShow", data.lotteryCountCardsPerAdShow);
    visit("lotteryCountCardsAtStart", data.lotteryCountCardsAtStart);
    visit("isRandomShopItemPurchase", data.isRandomShopItemPurchase);
    visit("coinsVideoRewardShop", data.coinsVideoRewardShop);
}

}  // namespace

void from_json(const nlohmann::json& json, BalanceData& data) {
    Engine::SettingsJson::RequireObject(json);
    // The field arrives by reference with its own type, so one generic lambda serves floats, ints
    // and bools, and a field that is not read keeps what it held.
    VisitFields(data, [&json](const char* name, auto& field) { Engine::SettingsJson::ReadField(json, name, field); });
}

int CountFieldsAtDefault(const nlohmann::json& json) {
    // This also covers text that failed to parse, as the parser's discarded value is not an
    // object; the answer is then 36.
    if (!json.is_object()) return BalanceData::kFieldCount;
    // Supplies the field types for the trial reads; its values are not part of the answer.
    BalanceData probe;
    int kept = 0;
    VisitFields(probe, [&json, &kept](const char* name, auto& field) {
        auto member = json.find(name);
        // With {"feverModeChance": 0.5, "itemCoinsPrice": null}, 34 fields are absent and one is
        // null, so the count is 35.
        if (member == json.end() || member->is_null()) {
            ++kept;
            return;
        }
        try {
            // Reads into a copy, purely to learn whether the conversion throws. A member that is
            // readable but equal to the default, such as an itemCoinsPrice of 500, does not count
            // as left at default.
            auto value = field;
            Engine::SettingsJson::Read(*member, value);
        } catch (const std::exception&) {
            ++kept;
        }
    });
    return kept;
}

}  // namespace Code

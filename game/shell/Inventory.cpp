/*
 * Keeps the player's balances, owned items, current choices and level counters in one record,
 * stored as JSON text in the prefs. Create reads the record, and the constructor runs
 * FillStartData before anything else, since the list accessors dereference optionals that it
 * fills. Balances change through Credit and Debit, which save first and then raise the change
 * event. Items are appended to one list per kind, with prices and limits taken from the balance
 * data. Sounds and the catalogue come from the current host and reports go to analytics; where one
 * of these is absent, its step is skipped or finds nothing.
 */
#include "game/shell/Inventory.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/contracts/IAnalytics.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/metagame/ChangeCallback.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ContentManager.h"
#include "game/shell/InventoryHost.h"

namespace Code {

namespace {

using Modules::General::Abstraction::ObjectMap;
using Modules::General::HelperClasses::CustomPrefs;

constexpr int kMaxKeys = 3;
// Coins and stars have no limit of their own, so Credit gets the full int range for them, while
// keys are held between 0 and kMaxKeys.
constexpr int kLeastCoins = std::numeric_limits<int>::min();
constexpr int kMostCoins = std::numeric_limits<int>::max();
constexpr const char* kStartValve = "v0";
constexpr const char* kStartCream = "WhiteStar";
constexpr const char* kBaseShapes[] = {"waffle_3",  "waffle_5",   "waffle_9", "waffle_11", "cake_9",
                                       "cake_long", "cake_short", "cake_7",   "waffle_7"};

void PlaySound(const char* soundId) {
    if (IInventoryHost* host = InventoryHost::Current()) host->PlaySound(soundId);
}

// Null without a host, and possibly with one, so callers test the result before using the
// catalogue.
const ContentManager* Content() {
    IInventoryHost* host = InventoryHost::Current();
    return host ? host->Content() : nullptr;
}

void SendEvent(const char* eventName, const ObjectMap& data) {
    if (Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics()) analytics->SendEvent(eventName, data);
}

// Falls back to default balance data when no provider exists, so the price and limit code needs no
// null check. Use the reference at once and do not store it, because the provider is owned
// elsewhere.
const BalanceDataProvider& Balance() {
    if (auto provider = BalanceDataProvider::Instance()) return *provider;
    static const BalanceDataProvider defaults(std::make_shared<BalanceData>());
    return defaults;
}

// Lower-cased (invariant), every blank as "_".
std::string ItemId(std::string_view id) {
    std::string result(id);
    for (char& c : result) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values, which bytes outside ASCII can have. "White Star" becomes "white_star", while
        // "WhiteStar" becomes "whitestar".
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string KindName(ContentAsset::AssetType type) {
    switch (type) {
        case ContentAsset::AssetType::Valve:
            return "valve";
        case ContentAsset::AssetType::CreamSkin:
            return "creamskin";
        case ContentAsset::AssetType::Shape:
            return "shape";
        case ContentAsset::AssetType::Confiture:
            return "confiture";
        case ContentAsset::AssetType::Level:
            return "level";
        case ContentAsset::AssetType::InteriorObject:
            return "interiorobject";
        case ContentAsset::AssetType::None:
            break;
    }
    return "none";
}

// Refuses a negative wallet amount (logged).
bool Refused(const char* operation, int amount) {
    if (amount >= 0) return false;
    Engine::Debug::LogError(
        fmt::format("Inventory.{}: the amount {} is negative; nothing changes", operation, amount));
    return true;
}

// value + amount, held inside the int range.
int SaturatedSum(int value, long long amount) {
    // Added in long long, because two ints near the limit would overflow before the clamp could
    // act.
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The owned list of the kind in the record (Record: the record, const or not); none for a kind
// without one.
template <class Record>
auto* ListIn(Record& data, ContentAsset::AssetType type) {
    using Type = ContentAsset::AssetType;
    // The pointer type follows the constness of Record, so one template serves both OwnedList and
    // GetAvailableItems. Dereferencing the optionals requires that FillStartData has already given
    // each of them a value.
    decltype(&*data.AvailableValves) list = nullptr;
    switch (type) {
        case Type::Valve:
            list = &*data.AvailableValves;
            break;
        case Type::CreamSkin:
            list = &*data.AvailableCreams;
            break;
        case Type::Shape:
            list = &*data.AvailableShapes;
            break;
        case Type::Confiture:
            list = &*data.AvailableConfiture;
            break;
        default:
            break;
    }
    return list;
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Loads the stored record, or starts a new one when the key is missing or its text cannot be
// parsed. Unreadable text is copied under the key plus ".corrupt" first, because the next Save
// overwrites the original key. A later unreadable record replaces that copy.
std::shared_ptr<Inventory> Inventory::Create() {
    std::optional<Data> record;
    if (CustomPrefs::HasKey(INVENTORY_PREFS_KEY)) {
        const std::string text = CustomPrefs::GetString(INVENTORY_PREFS_KEY);
        std::string error;
        record = Data::FromJson(text, error);
        if (!record) {
            const std::string aside = std::string(INVENTORY_PREFS_KEY) + ".corrupt";
            Engine::Debug::LogError(
                fmt::format("Inventory: the record under \"{}\" cannot be read ({}); it is kept under \"{}\" "
                            "and a new record is used",
                            INVENTORY_PREFS_KEY, error, aside));
            CustomPrefs::SetString(aside, text);
        }
    }
    return std::make_shared<Inventory>(std::move(record));
}

Inventory::Inventory(std::optional<Data> data) : _data(data ? std::move(*data) : Data()) {
    FillStartData();
    if (IInventoryHost* host = InventoryHost::Current()) Delivery = host->CreateDelivery();
}

// Gives defaults to lists that are absent, not to lists that are merely empty: a record loaded
// with an empty cream list keeps it empty. The current valve and confiture are reset only together
// with their absent lists. The record itself is not saved here.
void Inventory::FillStartData() {
    if (!_data.AvailableShapes) _data.AvailableShapes.emplace();
    if (!_data.AvailableCreams) _data.AvailableCreams = std::vector<std::string>{kStartCream};
    if (!_data.AvailableValves) {
        _data.AvailableValves = std::vector<std::string>{kStartValve};
        _data.CurrentValve = kStartValve;
    }
    if (!_data.AvailableConfiture) {
        _data.AvailableConfiture.emplace();
        _data.CurrentConfiture.clear();
    }
    // Runs for loaded records as well, so they gain base shapes they lack, placed after their own
    // entries. In a new record the list ends with "waffle_7", which GetLastAvailableShape then
    // returns.
    for (const char* shape : kBaseShapes) {
        if (!Has(*_data.AvailableShapes, shape)) _data.AvailableShapes->push_back(shape);
    }
    // Whatever is owned at this point counts as known, so IsHasNewItems reacts to items received
    // later. AddKnown stands left of || in the following lines because on the right it would be
    // skipped once `added` is true.
    bool added = NewItemsDetector.AddKnown(*_data.AvailableShapes);
    added = NewItemsDetector.AddKnown(*_data.AvailableCreams) || added;
    added = NewItemsDetector.AddKnown(*_data.AvailableValves) || added;
    added = NewItemsDetector.AddKnown(*_data.AvailableConfiture) || added;
    if (added) NewItemsDetector.SaveKnownKeys();
}

void Inventory::Save() {
    CustomPrefs::SetString(INVENTORY_PREFS_KEY, _data.ToJson());
}

// Setting the same index again keeps the counters of the running level. On a real change they are
// cleared before the event, so listeners see the new index with zero coins, keys and fever
// completions. Nothing is saved here.
void Inventory::SetCurrentLevelIndex(int value) {
    if (value == _data.CurrentLevelIndex) return;
    _data.CurrentLevelPickedUpCoins = 0;
    _data.CurrentLevelPickedUpKeys = 0;
    _data.CurrentLevelFeverCompletions = 0;
    _data.CurrentLevelIndex = value;
    OnLevelChanged.Raise();
}

// Adds the amount, holds the balance between low and high, and returns the real change, which is
// also what the event carries. With 2 keys, adding 5 gives 3 and reports 1. A balance already
// above high is pulled down: a box at 120 with a limit of 100 that receives 5 ends at 100 and
// reports -20.
int Inventory::Credit(int& balance, int amount, int low, int high, WalletEvent& event,
                      Engine::Transform* root, System::Action<> callback) {
    const int before = balance;
    // std::clamp is undefined when its upper bound is below the lower one, so a negative limit
    // from the balance data is raised to low.
    balance = std::clamp(SaturatedSum(before, amount), low, std::max(high, low));
    Save();
    ChangeCallback::Raise(event, balance - before, root, std::move(callback));
    return balance - before;
}

// All or nothing: a negative amount or too small a balance returns false with no save, no event
// and the callback not passed on. Spending exactly the whole balance is allowed, so 50 of 50
// leaves 0. A zero amount on a non-negative balance succeeds, saves and raises a change of 0.
bool Inventory::Debit(const char* operation, int& balance, int amount, WalletEvent& event,
                      Engine::Transform* root, System::Action<> callback) {
    if (Refused(operation, amount) || balance < amount) return false;
    balance -= amount;
    Save();
    ChangeCallback::Raise(event, -amount, root, std::move(callback));
    return true;
}

// Analytics gets the amount really added, not the one asked for. With the balance 10 below the int
// maximum, adding 50 reports 10. A refused negative amount returns before the sound, the event and
// the report.
void Inventory::AddBucks(int amount, Engine::Transform* addAnimationRoot, System::Action<> callback,
                         const std::string& category, const std::optional<std::string>& itemId) {
    if (Refused("AddBucks", amount)) return;
    PlaySound("Coins");
    const int added = Credit(_data.Coins, amount, kLeastCoins, kMostCoins, OnBucksCountUpdated,
                             addAnimationRoot, std::move(callback));
    SendEvent("soft_currency",
              {{"category", category}, {"item_id", ItemId(itemId.value_or(""))}, {"value", added}});
}

bool Inventory::TrySpendBucks(int amount, Engine::Transform* animationRoot, System::Action<> callback,
                              const std::string& category, const std::optional<std::string>& itemId) {
    if (!Debit("TrySpendBucks", _data.Coins, amount, OnBucksCountUpdated, animationRoot, std::move(callback)))
        return false;
    // Sent only after a successful debit. The value is negative, so income and spending share one
    // event name and differ by sign.
    SendEvent("soft_currency",
              {{"category", category}, {"item_id", ItemId(itemId.value_or(""))}, {"value", -amount}});
    return true;
}

void Inventory::AddStars(int amount, Engine::Transform* animationRoot, System::Action<> callback) {
    if (Refused("AddStars", amount)) return;
    Credit(_data.Stars, amount, kLeastCoins, kMostCoins, OnStarsCountUpdated, animationRoot,
           std::move(callback));
}

bool Inventory::TrySpendStars(int amount, Engine::Transform* animationRoot, System::Action<> callback) {
    return Debit("TrySpendStars", _data.Stars, amount, OnStarsCountUpdated, animationRoot,
                 std::move(callback));
}

// Keys are stored in the record's Cakes field. The sound plays even when the balance is already at
// kMaxKeys, in which case the event carries a change of 0.
void Inventory::AddKeys(int amount, Engine::Transform* animationRoot, System::Action<> callback) {
    if (Refused("AddKeys", amount)) return;
    PlaySound("KeyCollect");
    Credit(_data.Cakes, amount, 0, kMaxKeys, OnKeysCountUpdated, animationRoot, std::move(callback));
}

bool Inventory::TrySpendKeys(int amount, Engine::Transform* animationRoot, System::Action<> callback) {
    return Debit("TrySpendKeys", _data.Cakes, amount, OnKeysCountUpdated, animationRoot, std::move(callback));
}

void Inventory::IncreaseBucksBoxValue(int value, Engine::Transform* animationRoot,
                                      System::Action<> callback) {
    if (Refused("IncreaseBucksBoxValue", value)) return;
    const int max = Balance().CoinsBoxMaxAmount();
    const int before = _data.CoinsBox;
    Credit(_data.CoinsBox, value, 0, max, OnBucksBoxValueUpdated, animationRoot, std::move(callback));
    // Sent only when this call takes the box from below the limit to the limit. With a limit of
    // 100, going from 95 by 10 stops at 100 and sends it; a further 10 starts at 100 and does not.
    if (before < max && _data.CoinsBox == max) SendEvent("piggy_bank", {{"action", "full"}});
}

// Pays out only a full box, multiplied: with 100 inside and a multiplier of 2, the coins grow by
// 200 and the box event carries -100. A multiplier of 0 still empties the box.
bool Inventory::TryRecieveBucksBoxValue(int multiplier, Engine::Transform* animationRoot,
                                        System::Action<> callback) {
    if (Refused("TryRecieveBucksBoxValue", multiplier) || _data.CoinsBox < Balance().CoinsBoxMaxAmount())
        return false;
    const int content = _data.CoinsBox;
    // Emptied before AddBucks, whose save then stores the empty box and the new coins together. No
    // separate save follows.
    _data.CoinsBox = 0;
    const long long payout = static_cast<long long>(multiplier) * content;
    // The product is formed in long long and then held to the int range. AddBucks gets an empty
    // callback because the caller's one goes with the box event below and should not be passed on
    // twice.
    AddBucks(SaturatedSum(0, payout), animationRoot, {}, "reward", std::string("piggy_bank"));
    ChangeCallback::Raise(OnBucksBoxValueUpdated, -content, animationRoot, std::move(callback));
    return true;
}

// Grows linearly with the grade: a start price of 100 and a delta of 50 give 250 at grade 3.
int Inventory::GetNextInteriorUpgradePrice() const {
    return Balance().CafeUpgradeStartPrice() + Balance().CafeUpgradeDeltaPrice() * _data.InteriorLevel;
}

void Inventory::SetInteriorGrade(int grade) {
    _data.InteriorLevel = grade;
    Save();
}

void Inventory::UpgradeInterior(int gradesCount) {
    PlaySound("UpgradeDevice");
    _data.InteriorLevel += gradesCount;
    Save();
}

const std::vector<std::string>* Inventory::OwnedList(AssetType type) const {
    return ListIn(_data, type);
}

// Points into the record, so changes made through it reach the prefs only with the next Save. Do
// not keep the pointer across ResetToDefault or ResetRecord, which replace the lists. Null for
// kinds without an owned list, such as Level.
std::vector<std::string>* Inventory::GetAvailableItems(AssetType type) {
    return ListIn(_data, type);
}

bool Inventory::IsItemAvailable(AssetType type, const std::string& name) {
    const std::vector<std::string>* list = OwnedList(type);
    return list && Has(*list, name);
}

// Searches all four lists, so a name owned under another kind counts as well; IsItemAvailable
// looks at one kind only.
bool Inventory::Contains(const std::string& itemName) const {
    return Has(*_data.AvailableShapes, itemName) || Has(*_data.AvailableCreams, itemName) ||
           Has(*_data.AvailableValves, itemName) || Has(*_data.AvailableConfiture, itemName);
}

// Returns false, changing nothing, for an item already owned or a kind without a list. It sends no
// analytics and leaves the current valve and confiture alone, unlike ApplyValve and
// ReceiveConfiture.
bool Inventory::TryReceiveItem(AssetType type, const std::string& name, bool isSoundRequired) {
    std::vector<std::string>* list = GetAvailableItems(type);
    if (!list || Has(*list, name)) return false;
    if (isSoundRequired) PlaySound(type == AssetType::Shape ? "DessertUnlock" : "Unlocked");
    list->push_back(name);
    _data.LastReceiveItem = name;
    Save();
    return true;
}

// Receiving one shape also grants the others of its subcategory. Those siblings are added without
// sound, event or report, even when the named shape was already owned. A shape missing from the
// catalogue is logged and nothing is granted.
void Inventory::ReceiveShape(const std::string& shapeName, bool needCallback, bool needSave, bool isAds) {
    const ContentManager* content = Content();
    const Element* shape = content ? content->GetItem(AssetType::Shape, shapeName) : nullptr;
    if (!shape) {
        Engine::Debug::LogError(
            fmt::format("Inventory.ReceiveShape: the catalogue has no shape '{}'", shapeName));
        return;
    }
    std::vector<std::string>& shapes = *_data.AvailableShapes;
    if (!shape->Info.SubCategory.empty()) {
        for (const Element* sibling :
             content->GetItemsOfSubcategory(AssetType::Shape, shape->Info.SubCategory)) {
            // The named shape is left out here and appended after its siblings, so that when it is
            // new it ends the list and GetLastAvailableShape returns it.
            if (sibling->Info.Name != shapeName && !Has(shapes, sibling->Info.Name))
                shapes.push_back(sibling->Info.Name);
        }
    }
    if (!Has(shapes, shapeName)) {
        PlaySound("DessertUnlock");
        shapes.push_back(shapeName);
        if (needCallback) OnShapeReceived.Raise(shapeName);
        SendCustomizeEvent(shapeName, "food", isAds ? "ad_watched" : "unlock", 0);
    }
    // Callers that grant several shapes in a row, such as UnlockAll, pass false and save once at
    // the end.
    if (needSave) Save();
}

// The value reported to analytics: 0 for the kind's starting item, otherwise the common item
// price. A null freeName means that the kind has no free item, as with confiture.
int Inventory::ItemValue(const std::string& name, const char* freeName) const {
    return freeName && name == freeName ? 0 : Balance().ItemCoinsPrice();
}

// Shared path of the cream, confiture and valve methods. An item already owned is not added twice
// and plays no sound, but it still becomes the last received item and, where `current` is given,
// the current one. The report tells the cases apart by "lootbox" and "owned". The kind must have
// an owned list, because the pointer is dereferenced unchecked.
void Inventory::ReceiveAndReport(AssetType type, const std::string& name, std::string* current, int value) {
    std::vector<std::string>& list = *GetAvailableItems(type);
    const char* reason = "owned";
    if (!Has(list, name)) {
        PlaySound("Unlocked");
        list.push_back(name);
        reason = "lootbox";
    }
    _data.LastReceiveItem = name;
    if (current) *current = name;
    Save();
    SendCustomizeEvent(name, KindName(type), reason, value);
}

void Inventory::ReceiveCream(const std::string& creamName) {
    // Null is passed because this call sets no current cream in the record.
    ReceiveAndReport(AssetType::CreamSkin, creamName, nullptr, ItemValue(creamName, kStartCream));
}

void Inventory::ReceiveConfiture(const std::string& confitureItemName) {
    ReceiveAndReport(AssetType::Confiture, confitureItemName, &_data.CurrentConfiture,
                     ItemValue(confitureItemName, nullptr));
}

void Inventory::ApplyValve(const std::string& valveName) {
    ReceiveAndReport(AssetType::Valve, valveName, &_data.CurrentValve, ItemValue(valveName, kStartValve));
}

void Inventory::SetCurrentValve(const std::string& valveName, bool highlight) {
    _data.CurrentValve = valveName;
    // A highlighted item is not reported; the same holds for confiture and cream below.
    if (!highlight)
        SendCustomizeEvent(valveName, KindName(AssetType::Valve), "owned", ItemValue(valveName, kStartValve));
}

void Inventory::SetCurrentConfiture(const std::string& confitureItemName, bool highlight) {
    _data.CurrentConfiture = confitureItemName;
    Save();
    if (!highlight) {
        SendCustomizeEvent(confitureItemName, KindName(AssetType::Confiture), "owned",
                           ItemValue(confitureItemName, nullptr));
    }
}

// Changes nothing in the record; it only reports the choice.
void Inventory::SetCurrentCream(const std::string& creamName, bool highlight) {
    if (!highlight)
        SendCustomizeEvent(creamName, KindName(AssetType::CreamSkin), "owned",
                           ItemValue(creamName, kStartCream));
}

void Inventory::SendCustomizeEvent(const std::string& id, const std::string& category,
                                   const std::string& reason, int value) {
    SendEvent("customize",
              {{"item_id", ItemId(id)}, {"category", category}, {"reason", reason}, {"value", value}});
}

std::optional<std::string> Inventory::GetLastAvailableShape() const {
    if (_data.AvailableShapes->empty()) return std::nullopt;
    return _data.AvailableShapes->back();
}

// Picks the receivable item with the lowest Order that is not owned yet. The comparison is strict,
// so among equals the first in catalogue order wins: orders 5, 2, 2 give the second item. Null
// when there is no catalogue or nothing is left.
const Inventory::Element* Inventory::GetNext(AssetType type) const {
    const ContentManager* content = Content();
    if (!content) return nullptr;
    const Element* next = nullptr;
    for (const Element* element : content->GetItems(type)) {
        if (element->Info.CannotBeReceived || Contains(element->Info.Name)) continue;
        if (!next || element->Info.Order < next->Info.Order) next = element;
    }
    return next;
}

// -1 means that no shape is left to unlock. A price override counts only when above 0; otherwise
// the common star price applies.
int Inventory::GetNextShapeStarsPrice() const {
    const Element* next = GetNext(AssetType::Shape);
    if (!next) return -1;
    return next->Info.PriceOverride > 0 ? next->Info.PriceOverride : Balance().StarsForDesertUnlock();
}

// Checks the coins once against the common item price and then asks per kind. The single-kind
// overload looks only for an unowned, receivable item and ignores the balance. An empty list of
// kinds gives false.
bool Inventory::CanPurchaseSomething(const std::vector<AssetType>& assetTypes) {
    if (_data.Coins < Balance().ItemCoinsPrice()) return false;
    return std::any_of(assetTypes.begin(), assetTypes.end(),
                       [this](AssetType type) { return CanPurchaseSomething(type); });
}

bool Inventory::CanPurchaseSomething(AssetType type) {
    const ContentManager* content = Content();
    const std::vector<std::string>* owned = OwnedList(type);
    if (!content || !owned) return false;
    const std::vector<const Element*> items = content->GetItems(type);
    return std::any_of(items.begin(), items.end(), [owned](const Element* element) {
        return !element->Info.CannotBeReceived && !Has(*owned, element->Info.Name);
    });
}

// A level without settings counts as an ordinary one.
bool Inventory::IsNextExtraLevel() const {
    const std::shared_ptr<const LevelSettings> settings = LevelsGraph::Instance()->GetCurrentLevelSettings();
    return settings && settings->isBonusLevel;
}

// Counterpart of IsHasNewItems: once the kinds are marked here, their present items no longer
// count as new. Kinds without an owned list are passed over, and the keys are written only if
// something was added.
void Inventory::SetItemsKnown(const std::vector<AssetType>& assetTypes) {
    bool added = false;
    for (AssetType type : assetTypes) {
        if (const std::vector<std::string>* list = OwnedList(type))
            added = NewItemsDetector.AddKnown(*list) || added;
    }
    if (added) NewItemsDetector.SaveKnownKeys();
}

bool Inventory::IsHasNewItems(const std::vector<AssetType>& assetTypes) {
    return std::any_of(assetTypes.begin(), assetTypes.end(), [this](AssetType type) {
        const std::vector<std::string>* list = OwnedList(type);
        return list && NewItemsDetector.IsHasUnknowns(*list);
    });
}

// Takes every catalogue item of the kind, including those marked CannotBeReceived, and saves once
// at the end.
void Inventory::UnlockAll(AssetType type) {
    const ContentManager* content = Content();
    std::vector<std::string>* list = GetAvailableItems(type);
    if (content && list) {
        for (const Element* element : content->GetItems(type)) {
            const std::string& name = element->Info.Name;
            // Tested anew on each turn, because ReceiveShape may already have added this shape as
            // a sibling of an earlier one.
            if (Contains(name)) continue;
            if (type == AssetType::Shape) {
                // Shapes take this route to get their subcategory handling, which also brings the
                // sound and the analytics report for each named shape; the shape event and the
                // save are switched off.
                ReceiveShape(name, false, false, false);
            } else {
                list->push_back(name);
            }
        }
    }
    Save();
}

void Inventory::GetAllContent() {
    if (const ContentManager* content = Content()) {
        for (AssetType type :
             {AssetType::Valve, AssetType::CreamSkin, AssetType::Shape, AssetType::Confiture}) {
            // The four kinds named above have owned lists, so the pointer is not null. Unlike
            // UnlockAll, this appends directly, with no sound or report, and compares names within
            // the kind only.
            std::vector<std::string>& list = *GetAvailableItems(type);
            for (const Element* element : content->GetItems(type)) {
                if (!Has(list, element->Info.Name)) list.push_back(element->Info.Name);
            }
        }
    }
    Save();
}

// Resets owned items only; coins, stars, keys, the box and the level data stay. Because the lists
// are made absent first, FillStartData also returns the current valve to "v0" and clears the
// current confiture.
void Inventory::ResetToDefault() {
    _data.AvailableShapes.reset();
    _data.AvailableCreams.reset();
    _data.AvailableValves.reset();
    _data.AvailableConfiture.reset();
    FillStartData();
    IInventoryHost* host = InventoryHost::Current();
    // The cream list was just refilled, so front() exists and is the starting cream. The rules are
    // updated too because the cream in use is held there.
    if (GameplayRules* rules = host ? host->Rules() : nullptr)
        rules->CreamSkin.SetValue(_data.AvailableCreams->front());
    Save();
}

// Replaces the whole record, balances included, but only in memory: the text in the prefs stays
// until the next Save. Event subscribers and Delivery are kept.
void Inventory::ResetRecord() {
    _data = Data();
    // Replaced before FillStartData, which then marks the starting items as known in the new
    // detector.
    NewItemsDetector = NewItemsDetectionHelper();
    FillStartData();
}

}  // namespace Code

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/InventoryData.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/NewItemsDetectionHelper.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Code {

class ContentDelivery;

// The player's persistent progress and wallet: level index, coins, keys, stars, the piggy bank,
// the interior grade, the owned cream skins, valves, shapes and jams with the current valve and
// jam, and the counters of the level in progress. One record, stored as JSON text under
// INVENTORY_PREFS_KEY (written after every change of the wallet or the owned items, without
// asking the store to save at once). The environment makes the one inventory. Wallet changes
// raise their event with the amount that actually changed (after the clamps), after saving; the
// animation root and callback go to the listeners untouched. Negative wallet amounts are refused
// (logged, nothing changes). Sounds, the catalogue, the rules and the prize picker come through
// the installed IInventoryHost, analytics through the game's analytics facade, prices through the
// balance data. Main thread only.
class Inventory : public ILevelIndexSource {
public:
    using Data = InventoryData;
    using AssetType = ContentAsset::AssetType;
    using Element = ContentItemsLibrary::ContentItemsCollectionElement;
    // (amount changed, animation root, callback)
    using WalletEvent = System::Event<int, Engine::Ref<Engine::Transform>, System::Action<>>;

    static constexpr const char* INVENTORY_PREFS_KEY = "inventory";

    // The inventory over the stored record, or over a new one when none is stored. A stored text
    // that cannot be read is logged, kept aside under INVENTORY_PREFS_KEY + ".corrupt", and a new
    // record is used.
    static std::shared_ptr<Inventory> Create();
    // Over `data` (a new record when none), with the start data filled in.
    explicit Inventory(std::optional<Data> data);

    // The prize picker (from the host; none without one).
    std::shared_ptr<ContentDelivery> Delivery;
    System::Event<> OnLevelChanged;
    WalletEvent OnBucksCountUpdated;
    WalletEvent OnStarsCountUpdated;
    WalletEvent OnKeysCountUpdated;
    WalletEvent OnBucksBoxValueUpdated;
    System::Event<std::string> OnShapeReceived;
    // The names the player has seen.
    NewItemsDetectionHelper NewItemsDetector;

    // Writes the record under INVENTORY_PREFS_KEY.
    void Save();

    // Properties: writes change the record in memory only.
    int CurrentLevelIndex() const override { return _data.CurrentLevelIndex; }
    // A new value resets the level counters, is stored, then OnLevelChanged is raised.
    void SetCurrentLevelIndex(int value);
    int Bucks() const { return _data.Coins; }
    void SetBucks(int value) { _data.Coins = value; }
    int Keys() const { return _data.Cakes; }
    void SetKeys(int value) { _data.Cakes = value; }
    int Stars() const { return _data.Stars; }
    void SetStars(int value) { _data.Stars = value; }
    int BucksBox() const { return _data.CoinsBox; }
    void SetBucksBox(int value) { _data.CoinsBox = value; }
    int InteriorLevel() const { return _data.InteriorLevel; }
    void SetInteriorLevel(int value) { _data.InteriorLevel = value; }
    int CurrentLevelPickedUpCoins() const { return _data.CurrentLevelPickedUpCoins; }
    void SetCurrentLevelPickedUpCoins(int value) { _data.CurrentLevelPickedUpCoins = value; }
    int CurrentLevelPickedUpKeys() const { return _data.CurrentLevelPickedUpKeys; }
    void SetCurrentLevelPickedUpKeys(int value) { _data.CurrentLevelPickedUpKeys = value; }
    int CurrentLevelFeverCompletions() const { return _data.CurrentLevelFeverCompletions; }
    void SetCurrentLevelFeverCompletions(int value) { _data.CurrentLevelFeverCompletions = value; }
    const std::string& ValveName() const { return _data.CurrentValve; }
    void SetValveName(std::string value) { _data.CurrentValve = std::move(value); }
    const std::string& CurrentConfiture() const { return _data.CurrentConfiture; }
    // The property write (memory only); SetCurrentConfiture(name, highlight) is the shop's choice.
    void SetCurrentConfiture(std::string value) { _data.CurrentConfiture = std::move(value); }
    const std::string& LastReceiveItem() const { return _data.LastReceiveItem; }
    void SetLastReceiveItem(std::string value) { _data.LastReceiveItem = std::move(value); }
    // The live owned lists.
    std::vector<std::string>& AvailableShapes() { return *_data.AvailableShapes; }
    std::vector<std::string>& AvailableCreams() { return *_data.AvailableCreams; }
    std::vector<std::string>& AvailableValves() { return *_data.AvailableValves; }
    std::vector<std::string>& AvailableConfiture() { return *_data.AvailableConfiture; }

    // Wallet. An absent item id counts as the empty one.
    void AddBucks(int amount, Engine::Transform* addAnimationRoot, System::Action<> callback,
                  const std::string& category, const std::optional<std::string>& itemId);
    bool TrySpendBucks(int amount, Engine::Transform* animationRoot, System::Action<> callback,
                       const std::string& category, const std::optional<std::string>& itemId);
    void AddStars(int amount, Engine::Transform* animationRoot, System::Action<> callback);
    bool TrySpendStars(int amount, Engine::Transform* animationRoot, System::Action<> callback);
    // Keys stay within 0 to 3.
    void AddKeys(int amount, Engine::Transform* animationRoot, System::Action<> callback);
    bool TrySpendKeys(int amount, Engine::Transform* animationRoot, System::Action<> callback);
    // The piggy bank stays within 0 to the balance's CoinsBoxMaxAmount; reaching it reports "full".
    void IncreaseBucksBoxValue(int value, Engine::Transform* animationRoot, System::Action<> callback);
    // Only a full piggy bank: its coins x multiplier go to the wallet and the bank empties.
    bool TryRecieveBucksBoxValue(int multiplier, Engine::Transform* animationRoot, System::Action<> callback);

    // Interior.
    int GetNextInteriorUpgradePrice() const;
    void SetInteriorGrade(int grade);
    void UpgradeInterior(int gradesCount);

    // Items. The owned list of a kind: Valve, CreamSkin, Shape and Confiture have one.
    std::vector<std::string>* GetAvailableItems(AssetType type);
    bool IsItemAvailable(AssetType type, const std::string& name);
    // Owned in any of the four lists.
    bool Contains(const std::string& itemName) const;
    bool TryReceiveItem(AssetType type, const std::string& name, bool isSoundRequired);
    // A shape not in the catalogue is logged and changes nothing.
    void ReceiveShape(const std::string& shapeName, bool needCallback, bool needSave, bool isAds);
    void ReceiveCream(const std::string& creamName);
    void ReceiveConfiture(const std::string& confitureItemName);
    void ApplyValve(const std::string& valveName);
    void SetCurrentValve(const std::string& valveName, bool highlight);
    void SetCurrentConfiture(const std::string& confitureItemName, bool highlight);
    void SetCurrentCream(const std::string& creamName, bool highlight);
    void SendCustomizeEvent(const std::string& id, const std::string& category, const std::string& reason,
                            int value);
    std::optional<std::string> GetLastAvailableShape() const;
    // The receivable catalogue entry of the kind, owned nowhere, with the lowest Order (the first
    // in library order among equals).
    const Element* GetNext(AssetType type) const;
    int GetNextShapeStarsPrice() const;
    bool CanPurchaseSomething(const std::vector<AssetType>& assetTypes);
    bool CanPurchaseSomething(AssetType type);
    bool IsNextExtraLevel() const;

    // Seen items.
    void SetItemsKnown(const std::vector<AssetType>& assetTypes);
    bool IsHasNewItems(const std::vector<AssetType>& assetTypes);

    // Developer operations.
    void UnlockAll(AssetType type);
    void GetAllContent();
    void ResetToDefault();
    // Starts over from a new record in memory, without saving; the listeners stay (the debug
    // panel's clearing of the preferences).
    void ResetRecord();

private:
    // Adds the (non-negative) amount, the result held within low to high; saves and raises the
    // event with what changed, which it answers.
    int Credit(int& balance, int amount, int low, int high, WalletEvent& event, Engine::Transform* root,
               System::Action<> callback);
    // Takes the amount; saves and raises the event. False, changing nothing, when the balance is
    // short or the amount negative (logged).
    bool Debit(const char* operation, int& balance, int amount, WalletEvent& event, Engine::Transform* root,
               System::Action<> callback);
    void FillStartData();
    const std::vector<std::string>* OwnedList(AssetType type) const;
    // The receive-and-report family: `current` is set to the name when given.
    void ReceiveAndReport(AssetType type, const std::string& name, std::string* current, int value);
    int ItemValue(const std::string& name, const char* freeName) const;

    Data _data;
};

}  // namespace Code

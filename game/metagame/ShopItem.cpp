/*
 * Shows one catalogue item and applies it when chosen. UpdateInfo sets the item and its icon, and
 * UpdateContent derives the picture, marks and button state from the inventory and the two forced
 * flags. A tap or the highlight animation leads to TrySelectElement, which stores the choice,
 * changes the running level if there is one, and raises an event shared by the cells. Each enabled
 * cell answers it by refreshing, which is how the formerly selected cell loses its frame.
 */
#include "game/metagame/ShopItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/Valve.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/RoomManager.h"

namespace Code {

namespace Tw = Engine::Tween;
using AssetType = ContentAsset::AssetType;

namespace {

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

// The level's controller while the gameplay room is current.
GameplayController* LiveLevel() {
    Env* env = Env::Instance();
    if (env == nullptr || !env->Rooms) return nullptr;
    // The pointer's type tells GetCurrentRoom which kind of room is wanted, and it is read only
    // after the call returns true.
    Code::GameplayRoom* room = nullptr;
    return env->Rooms->GetCurrentRoom(room) ? room->Controller.Get() : nullptr;
}

// Gives an empty string when there are no rules or no stored value, so no cream skin that has a
// name counts as selected.
std::string StoredCreamSkin() {
    Env* env = Env::Instance();
    if (env == nullptr || !env->Rules) return {};
    return env->Rules->CreamSkin.Value().value_or("");
}

}  // namespace

// The item, its icon and the forced flags are left out, so a copied cell is empty until UpdateInfo
// fills it and does not share an icon it would later unload.
ShopItem::ShopItem(const ShopItem& other)
    : Engine::Component(other),
      background(other.background),
      unknownItemIcon(other.unknownItemIcon),
      itemIcon(other.itemIcon),
      newIcon(other.newIcon),
      selectedFrame(other.selectedFrame),
      button(other.button),
      highlightItemCurve(other.highlightItemCurve),
      highlightTargetScale(other.highlightTargetScale),
      highlightDuration(other.highlightDuration) {}

System::Event<>& ShopItem::OnShopItemSelected() {
    // One event for the whole program, created at the first call, so it exists before any cell
    // subscribes.
    static System::Event<> event;
    return event;
}

void ShopItem::OnCreate() {
    Engine::Component::OnCreate();
    // The button's listener is added once per cell, while the shared selection event is followed
    // only between OnEnable and OnDisable. That event outlives the cells, so each must take itself
    // off it.
    if (button) button->onClick.AddListener(System::Action<>::Bind<&ShopItem::OnClick>(Engine::Ref<ShopItem>(this)));
}

void ShopItem::OnEnable() {
    Engine::Component::OnEnable();
    OnShopItemSelected().Add(System::Action<>::Bind<&ShopItem::OnAnySelected>(Engine::Ref<ShopItem>(this)));
}

void ShopItem::OnDisable() {
    OnShopItemSelected().Remove(System::Action<>::Bind<&ShopItem::OnAnySelected>(this));
    Engine::Component::OnDisable();
}

void ShopItem::OnDestroy() {
    Tw::Kill(this, false);
    // PlayHighlightAnimation scales the transform, so the tween has to be looked up by the
    // transform as well as by this component.
    if (transform() != nullptr) Tw::Kill(transform(), false);
    ReleaseIcon();
    Engine::Component::OnDestroy();
}

void ShopItem::ReleaseIcon() {
    if (currentIconRef) Engine::Resources::UnloadAsset(currentIconRef);
    currentIconRef.reset();
}

void ShopItem::OnAnySelected() {
    UpdateContent();
}

void ShopItem::OnClick() {
    RewardBoxSupport::PlaySound("ClickButtons");
    TrySelectElement(false);
}

void ShopItem::IsUnknownForced(bool value) {
    isUnknownForced = value;
    UpdateContent();
}

void ShopItem::IsPreviewForced(bool value) {
    isPreviewForced = value;
    UpdateContent();
}

bool ShopItem::IsShape() const {
    return itemInfo && itemInfo->AssetType == AssetType::Shape;
}

bool ShopItem::IsSelectable() const {
    if (!itemInfo) return false;
    const AssetType type = itemInfo->AssetType;
    return type == AssetType::Valve || type == AssetType::CreamSkin || type == AssetType::Confiture;
}

bool ShopItem::IsItemAvailable() const {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    return itemInfo && inventory != nullptr && inventory->IsItemAvailable(itemInfo->AssetType, itemInfo->Name);
}

bool ShopItem::IsNextToOpen() const {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (!itemInfo || inventory == nullptr) return false;
    const Inventory::Element* next = inventory->GetNext(itemInfo->AssetType);
    return next != nullptr && next->Info.Name == itemInfo->Name;
}

bool ShopItem::IsUnknown() const {
    // The order sets the priority: forced hidden beats forced preview, and both beat ownership. An
    // owned item with isUnknownForced set is still hidden, and a locked one with only
    // isPreviewForced set is shown. Without either, a locked item is visible only if it is the
    // next shape.
    if (isUnknownForced) return true;
    if (isPreviewForced) return false;
    if (IsItemAvailable()) return false;
    return !(IsShape() && IsNextToOpen());
}

bool ShopItem::IsSelected() const {
    if (!itemInfo) return false;
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory == nullptr) return false;
    switch (itemInfo->AssetType) {
        case AssetType::Valve: return itemInfo->Name == inventory->ValveName();
        case AssetType::Confiture: return itemInfo->Name == inventory->CurrentConfiture();
        case AssetType::CreamSkin: return itemInfo->Name == StoredCreamSkin();
        // Shapes and other kinds have no item in use, so they never get the frame.
        default: return false;
    }
}

void ShopItem::UpdateInfo(const std::optional<ContentItemInfo>& info) {
    // Two empty values count as the same; otherwise type and name must both match. The first test
    // makes it certain that itemInfo has a value whenever info has one, so the second may read it.
    // The same item keeps its icon and its forced flags and is only redrawn.
    const bool same = itemInfo.has_value() == info.has_value() &&
                      (!info || (itemInfo->AssetType == info->AssetType && itemInfo->Name == info->Name));
    if (!same) {
        itemInfo = info;
        isUnknownForced = false;
        isPreviewForced = false;
        // Without content or an item the icon reference stays empty after this, and UpdateContent
        // clears the picture.
        ReleaseIcon();
        if (const ContentManager* content = RewardBoxSupport::TheContent(); content != nullptr && itemInfo)
            currentIconRef = content->LoadContentItemIconRef(itemInfo->AssetType, itemInfo->Name);
    }
    UpdateContent();
}

void ShopItem::UpdateContent() {
    if (itemIcon) {
        if (currentIconRef)
            itemIcon->sprite = (isPreviewForced || (IsShape() && IsNextToOpen())) ? currentIconRef->AlternativeIcon.Get()
                                                                                   : currentIconRef->Icon.Get();
        else
            itemIcon->sprite = nullptr;
    }
    // An empty cell counts as hidden and shows the unknown picture.
    const bool hidden = itemInfo ? IsUnknown() : true;
    Show(itemIcon, !hidden);
    Show(unknownItemIcon, hidden);

    bool isNew = false;
    // A forced picture also holds back the new mark, so it does not appear over a hidden or
    // preview picture.
    if (itemInfo && !isUnknownForced && !isPreviewForced && IsItemAvailable())
        if (Inventory* inventory = RewardBoxSupport::TheInventory())
            isNew = inventory->NewItemsDetector.IsHasUnknowns({itemInfo->Name});
    Show(newIcon, isNew);

    Show(background, true);
    if (selectedFrame) selectedFrame->SetActive(!hidden && IsSelected());
    // A forced preview does not block the button by itself, but ownership is always required, so a
    // locked item cannot be tapped.
    if (button) button->SetInteractable(IsSelectable() && !isUnknownForced && IsItemAvailable());
}

bool ShopItem::TrySelectElement(bool highlight) {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (!itemInfo || inventory == nullptr || !IsItemAvailable()) return false;
    // Lights the frame at once; the event at the end then makes the enabled cells check it against
    // what was stored. An owned shape passes through the switch with nothing applied and still
    // returns true, but that refresh takes its frame off again.
    if (selectedFrame) selectedFrame->SetActive(true);
    const std::string name = itemInfo->Name;
    switch (itemInfo->AssetType) {
        case AssetType::Valve: {
            // The valve on screen changes only while a level is live. In other rooms only the
            // inventory records the choice.
            if (GameplayController* level = LiveLevel(); level != nullptr && level->Valve) {
                if (const ContentManager* content = RewardBoxSupport::TheContent())
                    if (auto asset = content->LoadContentAsset<ValveAsset>(AssetType::Valve, name))
                        level->Valve->UpdateSkin(asset.get());
            }
            inventory->SetCurrentValve(name, highlight);
            inventory->Save();
            break;
        }
        case AssetType::Confiture: inventory->SetCurrentConfiture(name, highlight); break;
        case AssetType::CreamSkin: {
            // With a live cream creator the name goes through it; otherwise it is written straight
            // to the rules' value that StoredCreamSkin reads.
            GameplayController* level = LiveLevel();
            CreamCreator* creator = level != nullptr && level->Valve ? level->Valve->GetCreamCreator() : nullptr;
            if (creator != nullptr)
                creator->CreamSkinName(name);
            else if (Env* env = Env::Instance(); env != nullptr && env->Rules)
                env->Rules->CreamSkin.SetValue(name);
            inventory->SetCurrentCream(name, highlight);
            break;
        }
        default: break;
    }
    // Raised after the choice is stored, since the cells compare their names with the stored
    // values when they refresh.
    OnShopItemSelected().Raise();
    return true;
}

void ShopItem::PlayHighlightAnimation(System::Action<> onComplete) {
    Engine::Transform* own = transform();
    const Engine::Ref<ShopItem> self(this);
    // Stops a highlight still running on this cell, so two tweens do not pull at the same scale.
    Tw::Kill(own, false);
    // The step callback runs at the end of each of the two loops: with the default 0.5 seconds, at
    // 0.25 at the top and at 0.5 back at the start. The flag lets only the first one select the
    // item. It is held through a shared pointer so that copies of the callback see the same value
    // and can change it.
    auto firstLeg = std::make_shared<bool>(true);
    Tw::DOScale(own, highlightTargetScale, highlightDuration * 0.5f)
        .SetEase(highlightItemCurve)
        .SetLoops(2, Tw::LoopType::Yoyo)
        .SetLink(this)
        .OnStepComplete([self, firstLeg] {
            if (!*firstLeg || !self) return;
            *firstLeg = false;
            self->TrySelectElement(true);
        })
        .OnComplete([self, callback = std::move(onComplete)] {
            // If the cell is gone by then, the caller's callback is not run, so nothing vital
            // should depend on it.
            if (self && callback) callback();
        });
}

}  // namespace Code

/*
 * Shows one received item and, on the first tap of the button, gives it to the player, then waits
 * for the overlay before running the callback and closing. The item is applied at the tap itself,
 * so the callback already finds it handed over.
 */
#include "game/metagame/ContentReceiveBox.h"

#include <utility>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/metagame/ContentDelivery.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace Support = RewardBoxSupport;

// Copies just the template references. The item, callback, loaded icon and tap flag start fresh,
// so two boxes never unload the same icon through a copied pointer.
ContentReceiveBox::ContentReceiveBox(const ContentReceiveBox& other)
    : UIMessageBox(other), _get(other._get), _icon(other._icon) {}

void ContentReceiveBox::Init(ContentItemInfo itemInfoValue, System::Action<> onGetValue) {
    itemInfo = std::move(itemInfoValue);
    onGet = std::move(onGetValue);
    // A repeated Init releases the earlier icon before the new one is loaded.
    if (iconRef) Engine::Resources::UnloadAsset(iconRef);
    iconRef.reset();
    if (const ContentManager* content = Support::TheContent())
        iconRef = content->LoadContentItemIconRef(itemInfo.AssetType, itemInfo.Name);
    if (_icon && iconRef) _icon->sprite = iconRef->Icon.Get();
    Support::PlaySound("ConfettiDrop");
    if (_get) _get->onClick.AddListener(System::Action<>::Bind<&ContentReceiveBox::OnGetClick>(Engine::Ref<ContentReceiveBox>(this)));
}

void ContentReceiveBox::OnGetClick() {
    if (taken_) return;
    taken_ = true;
    Support::PlaySound("ClickButtons");
    if (Inventory* inventory = Support::TheInventory(); inventory != nullptr && inventory->Delivery)
        inventory->Delivery->ApplyPrize(itemInfo);
    const Engine::Ref<ContentReceiveBox> self(this);
    Support::ThroughOverlay(this, [self] {
        ContentReceiveBox* box = self.Get();
        if (box == nullptr) return;
        // The callback is moved out first, so it cannot run twice, and the box is tested again
        // afterwards because the callback may have destroyed it.
        System::Action<> callback = std::move(box->onGet);
        box->onGet = {};
        if (callback) callback();
        if (self) self->Close();
    });
}

void ContentReceiveBox::OnDestroy() {
    if (iconRef) Engine::Resources::UnloadAsset(iconRef);
    iconRef.reset();
    UIMessageBox::OnDestroy();
}

}  // namespace Code

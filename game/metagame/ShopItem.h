#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/shell/ContentItemInfo.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

namespace Code {

struct ContentItemIconRef;

// One cell of a shop page: shows an item of the catalogue (its picture, or the hidden-item picture
// while not owned; a shape next to open shows its preview), its new mark and whether it is the
// skin in use, and applies an owned valve, jam or cream skin when tapped. The page fills it through
// UpdateInfo; the appearing animation forces the hidden or the preview picture for a moment. Holds
// the icon resource of its item and releases it on a change and when destroyed. Main thread only.
class ShopItem : public Engine::Component {
public:
    ShopItem() = default;
    ShopItem(const ShopItem& other);

    // Raised after any cell applied its item; every enabled cell refreshes on it.
    static System::Event<>& OnShopItemSelected();

    // A new item (or none for an empty cell): the forced flags cleared, the icons swapped.
    void UpdateInfo(const std::optional<ContentItemInfo>& info);
    // The same item shown again.
    void UpdateContent();
    // Applies an owned item of a selectable kind; false when not owned. `highlight` skips the
    // inventory's "customize" report.
    bool TrySelectElement(bool highlight);
    // Scales up and back; the item is applied at the top, `onComplete` runs at the end.
    void PlayHighlightAnimation(System::Action<> onComplete);

    const std::optional<ContentItemInfo>& ItemInfo() const { return itemInfo; }
    bool IsUnknownForced() const { return isUnknownForced; }
    void IsUnknownForced(bool value);
    bool IsPreviewForced() const { return isPreviewForced; }
    void IsPreviewForced(bool value);
    bool IsSelectable() const;
    bool IsItemAvailable() const;
    bool IsUnknown() const;
    bool IsNextToOpen() const;
    bool IsShape() const;
    bool IsSelected() const;
    bool HasIcon() const { return currentIconRef != nullptr; }

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> unknownItemIcon;
    Engine::Ref<Engine::Image> itemIcon;
    Engine::Ref<Engine::Image> newIcon;
    Engine::Ref<Engine::GameObject> selectedFrame;
    Engine::Ref<Engine::Button> button;
    Engine::AnimationCurve highlightItemCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float highlightTargetScale = 1.2f;
    float highlightDuration = 0.5f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnAnySelected();
    void ReleaseIcon();

    std::optional<ContentItemInfo> itemInfo;
    std::shared_ptr<ContentItemIconRef> currentIconRef;
    bool isUnknownForced = false;
    bool isPreviewForced = false;
};

}  // namespace Code

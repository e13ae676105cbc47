#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/resources/AssetRef.h"
#include "game/metagame/TemplatePool.h"
#include "game/shell/ContentItemInfo.h"
#include "runtime/Delegate.h"
#include "runtime/TimeSpan.h"

namespace Engine {
class GameObject;
class HorizontalLayoutGroup;
class ParticleSystem;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Code {

class PagesHandler;
class ScrollRectHandler;
class ShopItem;
class ShopItemsGrid;

// The shop tab's pages side by side in a horizontal scroll view, with their dots: fills pooled
// pages with the tab's items, turns a page on a quick swipe, snaps to the nearest page once the
// view slows down, and brings an appearing item into view and plays its appearance. The swipe's
// time runs on the monotonic clock. Pages are taken back by the next fill and destroyed only with
// the scroll. Filled by ShopTabsHandler. Main thread only.
class ShopItemsScroll : public Engine::Component {
public:
    ShopItemsScroll() = default;
    ShopItemsScroll(const ShopItemsScroll& other);

    void Init(const std::vector<ContentItemInfo>& items);
    // The cell the item appears in, or none (then `onComplete` has run).
    ShopItem* ShowItem(const ContentItemInfo& itemInfo, bool isTabChanged, System::Action<> onComplete);
    // The page holding the item, or -1; `nextItem` is the cell after it (on the next page for a
    // page's last cell).
    int FindItemPage(const ContentItemInfo& itemInfo, ShopItem*& item, ShopItem*& nextItem) const;
    // Snaps to the current page; nothing with one page or fewer.
    void SnapScroll();
    void SnapScroll(float targetPosition, float duration, System::Action<> onComplete);
    void StopSnapping();
    void PlayShowAnimation(System::Action<> onComplete);
    void UpdateLayout();

    int PageCount() const { return static_cast<int>(activeGrids.size()); }
    int PooledCount() const { return gridsPool.Count(); }
    const std::vector<Engine::Ref<ShopItemsGrid>>& Pages() const { return activeGrids; }
    bool IsSnapping() const { return isSnapping; }
    int PageOnSwipeBegin() const { return pageOnSwipeBegin; }

    Engine::AssetRef<Engine::Template> shopGridPrefab;
    Engine::Ref<PagesHandler> pagesHandler;
    Engine::Ref<Engine::HorizontalLayoutGroup> gridsLayout;
    Engine::Ref<Engine::RectTransform> gridRect;
    Engine::Ref<Engine::RectTransform> tabRect;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<ScrollRectHandler> scrollRectHandler;
    Engine::Ref<Engine::GameObject> touchBlocker;
    Engine::Ref<Engine::ParticleSystem> particleEffect;
    float nextItemOffset = 10.0f;
    float scrollMaxBorderOffset = 200.0f;
    float maxSwipeTimeForPageChange = 0.1f;
    float minSwipeDistanceToPageChange = 40.0f;
    Engine::AnimationCurve snappingCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float snappingCellTime = 1.0f;
    float maxSpeedForSnapping = 50.0f;
    float showItemScrollDuration = 1.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    float Position() const;
    void JumpTo(float position);
    float LayoutWidth() const;
    void OnScrollChanged(Engine::Vector2 value);
    void OnDragStateChanged(bool dragging);
    void PlayItemAppearance(const Engine::Ref<ShopItem>& item, const Engine::Ref<ShopItem>& nextItem,
                            System::Action<> onComplete);
    void EndAppearance(const System::Action<>& onComplete);

    std::vector<Engine::Ref<ShopItemsGrid>> activeGrids;
    TemplatePool<ShopItemsGrid> gridsPool;
    float lastScrollPosition = 0.0f;
    float swipeStartPosition = 0.0f;
    System::TimeSpan swipeStartTime;
    int pageOnSwipeBegin = -1;
    bool isSnapping = false;
    bool clampingBorder = false;
};

}  // namespace Code

/*
 * Spreads the items over pooled pages, then keeps one normalized scroll position, the page
 * handler's current page and the snapping tween in step. Each scroll change sets the current page
 * from the position; a drag's end or a slow frame picks a page and tweens the position to it. The
 * isSnapping flag keeps OnUpdate from starting a second snap over a running one. ShowItem chains
 * three stages through callbacks: bring the page into view, play the appearance, then release the
 * touch blocker. Callbacks hold the scroll by Ref and check it, since it may be gone by the time
 * they run.
 */
#include "game/metagame/ShopItemsScroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/metagame/PagesHandler.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ScrollRectHandler.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopItemsGrid.h"
#include "game/metagame/ShopPaging.h"
#include "runtime/Clock.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {
// In normalized scroll position, where the whole scroll range is 1, not in layout units.
constexpr float kAtRest = 1e-4f;

// An emptied cell has no info and so matches nothing. Type and name together identify an item.
bool SameItem(const std::optional<ContentItemInfo>& shown, const ContentItemInfo& wanted) {
    return shown && shown->AssetType == wanted.AssetType && shown->Name == wanted.Name;
}
}  // namespace

// Only references and tuning values are copied. The active pages, the pool, and the swipe and
// snapping state start fresh, so two scrolls never share pages.
ShopItemsScroll::ShopItemsScroll(const ShopItemsScroll& other)
    : Engine::Component(other),
      shopGridPrefab(other.shopGridPrefab),
      pagesHandler(other.pagesHandler),
      gridsLayout(other.gridsLayout),
      gridRect(other.gridRect),
      tabRect(other.tabRect),
      scrollRect(other.scrollRect),
      scrollRectHandler(other.scrollRectHandler),
      touchBlocker(other.touchBlocker),
      particleEffect(other.particleEffect),
      nextItemOffset(other.nextItemOffset),
      scrollMaxBorderOffset(other.scrollMaxBorderOffset),
      maxSwipeTimeForPageChange(other.maxSwipeTimeForPageChange),
      minSwipeDistanceToPageChange(other.minSwipeDistanceToPageChange),
      snappingCurve(other.snappingCurve),
      snappingCellTime(other.snappingCellTime),
      maxSpeedForSnapping(other.maxSpeedForSnapping),
      showItemScrollDuration(other.showItemScrollDuration) {}

void ShopItemsScroll::OnCreate() {
    Engine::Component::OnCreate();
    const Engine::Ref<ShopItemsScroll> self(this);
    if (scrollRect)
        scrollRect->onValueChanged.AddListener(
            System::Action<Engine::Vector2>::Bind<&ShopItemsScroll::OnScrollChanged>(self));
    if (scrollRectHandler)
        scrollRectHandler->OnDragStateChanged.Add(System::Action<bool>::Bind<&ShopItemsScroll::OnDragStateChanged>(self));
}

void ShopItemsScroll::OnDestroy() {
    // The tween is stopped before the pages it moves are destroyed.
    StopSnapping();
    gridsPool.DestroyAll(activeGrids);
    Engine::Component::OnDestroy();
}

float ShopItemsScroll::Position() const {
    return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.0f;
}

void ShopItemsScroll::JumpTo(float position) {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(position);
    // Read back rather than taken from the argument, because the scroll listener may have clamped
    // it. Without this the next OnUpdate would take the jump for a very fast scroll.
    lastScrollPosition = Position();
}

float ShopItemsScroll::LayoutWidth() const {
    if (!gridsLayout) return 0.0f;
    auto* rect = dynamic_cast<Engine::RectTransform*>(gridsLayout->transform());
    return rect != nullptr ? rect->rect().width : 0.0f;
}

void ShopItemsScroll::Init(const std::vector<ContentItemInfo>& items) {
    // Pages of the previous fill go back first, so the loop below can take them again instead of
    // needing new ones.
    for (const auto& page : activeGrids) gridsPool.Put(page, transform());
    activeGrids.clear();
    Engine::Transform* pages = gridsLayout ? gridsLayout->transform() : transform();

    std::size_t next = 0;
    ShopItemsGrid* last = nullptr;
    int lastCount = 0;
    while (next < items.size()) {
        ShopItemsGrid* page = gridsPool.Take(shopGridPrefab, pages, "ShopItemsScroll");
        if (page == nullptr) break;
        const int perPage = page->ItemsPerPage();
        // A count of 0 would never advance `next`, and the loop would not end.
        if (perPage <= 0) {
            Engine::Debug::LogError("[ShopItemsScroll] the page template '" + shopGridPrefab.Path() +
                                    "' has no cells; the tab shows no items");
            gridsPool.Put(Engine::Ref<ShopItemsGrid>(page), transform());
            break;
        }
        // A reused page may still have hidden cells and old items, so it is reset before it is
        // filled.
        page->ResetItems();
        activeGrids.emplace_back(page);
        // 20 items at 9 per page give 9, 9 and 2.
        const int count = std::min(perPage, static_cast<int>(items.size() - next));
        const auto& cells = page->AvailableItems();
        for (int i = 0; i < count; ++i)
            if (cells[static_cast<std::size_t>(i)]) cells[static_cast<std::size_t>(i)]->UpdateInfo(items[next + static_cast<std::size_t>(i)]);
        next += static_cast<std::size_t>(count);
        last = page;
        lastCount = count;
    }
    // Only the last page can be partly filled. With 2 items on it, cells 2 and up are hidden,
    // which also keeps them out of the show animation.
    if (last != nullptr) {
        const auto& cells = last->AvailableItems();
        for (std::size_t i = static_cast<std::size_t>(lastCount); i < cells.size(); ++i)
            if (cells[i]) cells[i]->gameObject()->SetActive(false);
    }
    // Cells a page has beyond what it counts stay hidden on every page.
    for (const auto& page : activeGrids) {
        const auto& cells = page->AvailableItems();
        for (std::size_t i = static_cast<std::size_t>(page->ItemsPerPage()); i < cells.size(); ++i)
            if (cells[i]) cells[i]->gameObject()->SetActive(false);
    }

    // The order matters: the layout sets the width the position refers to, the jump needs that
    // width, and the show animation asks the page handler which page is current, so the handler is
    // initialised before it.
    StopSnapping();
    UpdateLayout();
    JumpTo(0.0f);
    if (pagesHandler) pagesHandler->Init(PageCount(), 0);
    PlayShowAnimation({});
    // A single page has nowhere to scroll to.
    if (scrollRect) scrollRect->SetEnabled(PageCount() > 1);
}

void ShopItemsScroll::UpdateLayout() {
    const Engine::Rect area = gridRect ? gridRect->rect() : Engine::Rect();
    for (const auto& page : activeGrids)
        if (page) page->UpdateLayout(area);
    if (activeGrids.empty() || !gridsLayout || !activeGrids.front()) return;
    // All pages were given the same area above, so the first one's measures stand for the rest.
    ShopItemsGrid& first = *activeGrids.front();
    const float visible = tabRect ? tabRect->rect().width : 0.0f;
    const float pageWidth = first.Size().x;
    const float spacing = ShopPaging::PageSpacing(visible, pageWidth, first.ContentSize(), nextItemOffset);
    gridsLayout->spacing = spacing;
    const float width = ShopPaging::PagesWidth(pageWidth, PageCount(), spacing, gridsLayout->padding.horizontal());
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(gridsLayout->transform())) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
        // Rebuilt at once, so that code reading or setting the scroll position right after works
        // with the new width.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void ShopItemsScroll::OnScrollChanged(Engine::Vector2 value) {
    // Runs before the guard, so the current page follows the view during drags, snaps and clamping
    // alike.
    if (pagesHandler) pagesHandler->SwitchPage(ShopPaging::PageOfPosition(value.x, PageCount()));
    if (clampingBorder) return;
    const float held = ShopPaging::ClampToBorder(value.x, LayoutWidth(), scrollMaxBorderOffset);
    if (held != value.x && scrollRect) {
        // Setting the position may raise this same event again; the flag makes the nested call
        // return before it clamps a second time.
        clampingBorder = true;
        scrollRect->SetHorizontalNormalizedPosition(held);
        clampingBorder = false;
    }
}

void ShopItemsScroll::OnDragStateChanged(bool dragging) {
    if (dragging) {
        // A running snap would pull the view against the finger.
        StopSnapping();
        swipeStartPosition = Position();
        swipeStartTime = System::Clock::Monotonic();
        // Kept because OnScrollChanged may switch the current page while the drag goes on; the
        // swipe counts from where it began.
        pageOnSwipeBegin = pagesHandler ? pagesHandler->CurrentPage() : 0;
        return;
    }
    // Normalized movement turned into layout units: 0.02 of a 2700 wide layout is 54, enough for
    // the default distance of 40 if the swipe took no more than 0.1 s.
    const float offset = LayoutWidth() * (Position() - swipeStartPosition);
    const double seconds = (System::Clock::Monotonic() - swipeStartTime).TotalSeconds();
    const int current = pagesHandler ? pagesHandler->CurrentPage() : 0;
    const auto page = ShopPaging::SwipePage(offset, seconds, pageOnSwipeBegin, current, PageCount(),
                                            {maxSwipeTimeForPageChange, minSwipeDistanceToPageChange});
    if (page) {
        // Switched first, because SnapScroll takes its target from the current page. A swipe too
        // slow or too short turns no page here and is left to OnUpdate, which snaps once the view
        // is slow enough.
        if (pagesHandler) pagesHandler->SwitchPage(*page);
        if (PageCount() > 1) RewardBoxSupport::PlaySound("Whoosh");
        SnapScroll();
    }
    pageOnSwipeBegin = -1;
}

void ShopItemsScroll::OnUpdate() {
    Engine::Component::OnUpdate();
    const float position = Position();
    const bool dragging = scrollRectHandler && scrollRectHandler->IsDragging();
    // Empty when the frame took no time, and then no snap starts in this frame.
    const auto speed = ShopPaging::ScrollSpeed(LayoutWidth(), position, lastScrollPosition, Engine::Time::deltaTime());
    // A finger resting on the view also gives a low speed, hence the check for dragging.
    if (speed && !isSnapping && !dragging && *speed <= maxSpeedForSnapping) {
        const int page = pagesHandler ? pagesHandler->CurrentPage() : 0;
        const auto snap = ShopPaging::SnapToPage(position, page, PageCount(), snappingCellTime);
        // A view already resting on its page has nothing to snap.
        if (snap && std::fabs(position - snap->target) > kAtRest) SnapScroll();
    }
    // Updated on every frame, snapping or not, so the speed always covers just the last frame.
    lastScrollPosition = position;
}

void ShopItemsScroll::SnapScroll() {
    const int page = pagesHandler ? pagesHandler->CurrentPage() : 0;
    // The target is fixed here. The current page may change while the tween passes other
    // positions, but the view still ends on the page chosen now.
    const auto snap = ShopPaging::SnapToPage(Position(), page, PageCount(), snappingCellTime);
    if (!snap) return;
    SnapScroll(snap->target, snap->duration, {});
}

void ShopItemsScroll::SnapScroll(float targetPosition, float duration, System::Action<> onComplete) {
    // Clears isSnapping as well, so it has to come before the flag is set below.
    StopSnapping();
    if (!scrollRect) {
        if (onComplete) onComplete();
        return;
    }
    isSnapping = true;
    const Engine::Ref<ShopItemsScroll> self(this);
    const Engine::Ref<Engine::ScrollRect> view = scrollRect;
    Tw::To([view] { return view ? view->horizontalNormalizedPosition() : 0.0f; },
           [view](float value) {
               if (view) view->SetHorizontalNormalizedPosition(value);
           },
           targetPosition, duration)
        .SetEase(snappingCurve)
        .SetTarget(scrollRect.Get())
        .SetLink(scrollRect.Get())
        .OnComplete([self, callback = std::move(onComplete)] {
            if (!self) return;
            // Cleared before the callback, so that a snap started from the callback keeps its own
            // flag.
            self->isSnapping = false;
            if (callback) callback();
        });
}

void ShopItemsScroll::StopSnapping() {
    if (scrollRect) Tw::Kill(scrollRect.Get(), false);
    // A killed snap does not reach the completion code that clears the flag, so it is cleared
    // here.
    isSnapping = false;
}

void ShopItemsScroll::PlayShowAnimation(System::Action<> onComplete) {
    // Horizontal scrolling stays off until the cells have grown; `done` turns it back on, also
    // when there is no page to animate.
    if (scrollRect) scrollRect->horizontal = false;
    const int index = pagesHandler ? pagesHandler->CurrentPage() : 0;
    ShopItemsGrid* page = index >= 0 && index < PageCount() ? activeGrids[static_cast<std::size_t>(index)].Get() : nullptr;
    const Engine::Ref<ShopItemsScroll> self(this);
    auto done = [self, callback = std::move(onComplete)] {
        if (!self) return;
        if (self->scrollRect) self->scrollRect->horizontal = true;
        if (callback) callback();
    };
    if (page == nullptr) {
        done();
        return;
    }
    page->PlayShowAnimation(System::Action<>(std::move(done)));
}

int ShopItemsScroll::FindItemPage(const ContentItemInfo& itemInfo, ShopItem*& item, ShopItem*& nextItem) const {
    item = nullptr;
    nextItem = nullptr;
    for (std::size_t p = 0; p < activeGrids.size(); ++p) {
        if (!activeGrids[p]) continue;
        const auto& cells = activeGrids[p]->AvailableItems();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!cells[c] || !SameItem(cells[c]->ItemInfo(), itemInfo)) continue;
            item = cells[c].Get();
            // The following cell is taken whether or not it holds an item. From cell 8 of 9 on
            // page 0 it is the first cell of page 1; after the last cell of the last page it stays
            // null.
            if (c + 1 < cells.size())
                nextItem = cells[c + 1].Get();
            else if (p + 1 < activeGrids.size() && activeGrids[p + 1] && !activeGrids[p + 1]->AvailableItems().empty())
                nextItem = activeGrids[p + 1]->AvailableItems().front().Get();
            return static_cast<int>(p);
        }
    }
    return -1;
}

ShopItem* ShopItemsScroll::ShowItem(const ContentItemInfo& itemInfo, bool isTabChanged, System::Action<> onComplete) {
    ShopItem* item = nullptr;
    ShopItem* nextItem = nullptr;
    const int page = FindItemPage(itemInfo, item, nextItem);
    if (page < 0 || item == nullptr) {
        if (onComplete) onComplete();
        return nullptr;
    }
    // Stays on through the scroll and the highlight; EndAppearance turns it off.
    if (touchBlocker) touchBlocker->SetActive(true);
    // The forced looks are set before the page comes into view, so the item shows its earlier
    // state until PlayItemAppearance lifts them. A shape also affects the cell after it.
    if (item->IsShape()) {
        item->IsPreviewForced(true);
        if (nextItem != nullptr) nextItem->IsUnknownForced(true);
    } else {
        item->IsUnknownForced(true);
    }
    const ShopPaging::Snap show = ShopPaging::ShowPage(Position(), page, PageCount(), showItemScrollDuration);
    const Engine::Ref<ShopItemsScroll> self(this);
    const Engine::Ref<ShopItem> cell(item);
    const Engine::Ref<ShopItem> next(nextItem);
    // Mutable, because the callback is moved on to the next stage.
    auto appear = [self, cell, next, callback = std::move(onComplete)]() mutable {
        if (self) self->PlayItemAppearance(cell, next, std::move(callback));
    };
    if (isTabChanged) {
        // On a new tab the view jumps instead of scrolling. The page is switched before the show
        // animation, which animates the current page.
        StopSnapping();
        JumpTo(show.target);
        if (pagesHandler) pagesHandler->SwitchPage(page);
        PlayShowAnimation(System::Action<>(std::move(appear)));
    } else {
        SnapScroll(show.target, show.duration, System::Action<>(std::move(appear)));
    }
    return item;
}

void ShopItemsScroll::EndAppearance(const System::Action<>& onComplete) {
    if (touchBlocker) touchBlocker->SetActive(false);
    if (particleEffect) particleEffect->Stop();
    if (onComplete) onComplete();
}

void ShopItemsScroll::PlayItemAppearance(const Engine::Ref<ShopItem>& item, const Engine::Ref<ShopItem>& nextItem,
                                         System::Action<> onComplete) {
    // The cell may have gone during the scroll; the touch blocker must still be released and the
    // caller told.
    if (!item) {
        EndAppearance(onComplete);
        return;
    }
    RewardBoxSupport::PlaySound(item->IsShape() ? "DessertUnlock" : "Unlocked");
    // Lifts exactly the looks that ShowItem forced, by the same test of the item.
    if (item->IsShape()) {
        item->IsPreviewForced(false);
        if (nextItem) nextItem->IsUnknownForced(false);
    } else {
        item->IsUnknownForced(false);
    }
    if (particleEffect) {
        Engine::Vector3 at = item->transform()->position();
        at.z = 0.0f;
        particleEffect->transform()->SetPosition(at);
        // Drops particles left from an earlier play before the effect starts at the new place.
        particleEffect->Clear();
        particleEffect->Play();
    }
    RewardBoxSupport::LightPulse();
    const Engine::Ref<ShopItemsScroll> self(this);
    item->PlayHighlightAnimation(System::Action<>([self, callback = std::move(onComplete)] {
        if (self) self->EndAppearance(callback);
    }));
}

}  // namespace Code

/*
 * Fits a page's cells into a given rect through a grid layout group and scales them up from zero
 * when the page is shown. The arithmetic is ShopPaging's; the code here feeds it the cell size
 * remembered at the first layout and writes the result back to the group. ResetItems clears what
 * an earlier use left on the cells, so a page can be filled again. The scale tweens carry the grid
 * as their target, which lets KillTweens reach them on reset and on destroy.
 */
#include "game/metagame/ShopItemsGrid.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopPaging.h"

namespace Code {

namespace Tw = Engine::Tween;

// itemsPerPage and authoredCellSize are left at their defaults, so a copy works them out afresh.
ShopItemsGrid::ShopItemsGrid(const ShopItemsGrid& other)
    : Engine::Component(other),
      gridLayout(other.gridLayout),
      columnsNum(other.columnsNum),
      rowsNum(other.rowsNum),
      minimalSpacing(other.minimalSpacing),
      maximalSpacing(other.maximalSpacing),
      availableItems(other.availableItems),
      scaleCurve(other.scaleCurve),
      scaleDuration(other.scaleDuration),
      delayBetweenItems(other.delayBetweenItems) {}

int ShopItemsGrid::ItemsPerPage() {
    // 0 stands for not computed yet, and a cached count does not follow later changes to the
    // columns, rows or cells. A 3 × 3 grid with 8 cells gives 8.
    if (itemsPerPage == 0)
        itemsPerPage = std::min(columnsNum * rowsNum, static_cast<int>(availableItems.size()));
    return itemsPerPage;
}

Engine::Vector2 ShopItemsGrid::Size() const {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (rect == nullptr) return {};
    const Engine::Rect r = rect->rect();
    return {r.width, r.height};
}

float ShopItemsGrid::ContentSize() const {
    const float padding = gridLayout ? static_cast<float>(gridLayout->padding.horizontal()) : 0.0f;
    return Size().x - padding;
}

Engine::Vector2 ShopItemsGrid::CalculateSpacing(Engine::Vector2 layoutSize) const {
    const Engine::Vector2 cell = authoredCellSize.value_or(gridLayout ? gridLayout->cellSize : Engine::Vector2{});
    return {ShopPaging::AxisSpacing(layoutSize.x, cell.x, columnsNum, minimalSpacing.x, maximalSpacing.x),
            ShopPaging::AxisSpacing(layoutSize.y, cell.y, rowsNum, minimalSpacing.y, maximalSpacing.y)};
}

void ShopItemsGrid::UpdateLayout(Engine::Rect rect) {
    if (auto* own = dynamic_cast<Engine::RectTransform*>(transform())) {
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, rect.width);
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, rect.height);
    }
    if (!gridLayout) return;
    // Must come before cellSize is overwritten below: from then on the group holds the scaled
    // size, not the template's.
    if (!authoredCellSize) authoredCellSize = gridLayout->cellSize;
    const ShopPaging::GridLayout layout =
        ShopPaging::FitGrid({rect.width, rect.height}, *authoredCellSize, columnsNum, rowsNum, minimalSpacing, maximalSpacing);
    gridLayout->padding = layout.padding;
    gridLayout->cellSize = layout.cellSize;
    gridLayout->spacing = layout.spacing;
    gridLayout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout->constraintCount = std::max(columnsNum, 1);
}

void ShopItemsGrid::KillTweens() {
    Tw::Kill(this, false);
    for (const auto& cell : availableItems)
        if (cell) Tw::Kill(cell->transform(), false);
}

void ShopItemsGrid::ResetItems() {
    // Goes first, so that no running tween writes over the scale of 1 set below.
    KillTweens();
    for (const auto& cell : availableItems) {
        if (!cell) continue;
        cell->UpdateInfo(std::nullopt);
        cell->transform()->SetLocalScale(Engine::Vector3::one);
        cell->gameObject()->SetActive(true);
    }
}

void ShopItemsGrid::PlayShowAnimation(System::Action<> onComplete) {
    std::vector<Engine::Transform*> cells;
    for (const auto& cell : availableItems)
        if (cell && cell->gameObject()->activeSelf()) cells.push_back(cell->transform());
    // Without an active cell no tween would complete, so the callback has to run here.
    if (cells.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const Engine::Ref<ShopItemsGrid> self(this);
    // Shared by all the tweens' callbacks: 9 cells start it at 9, and the ninth completion brings
    // it to 0 and goes on to the caller's callback.
    auto remaining = std::make_shared<std::size_t>(cells.size());
    auto callback = std::make_shared<System::Action<>>(std::move(onComplete));
    for (Engine::Transform* cell : cells) {
        cell->SetLocalScale(Engine::Vector3::zero);
        Tw::DOScale(cell, 1.0f, scaleDuration)
            .SetEase(scaleCurve)
            .SetDelay(delayBetweenItems)
            .SetTarget(this)
            .OnComplete([self, remaining, callback] {
                if (!self || --*remaining > 0) return;
                // Moved out and cleared before the call, so the holder shared by the tweens keeps
                // nothing the callback captured.
                System::Action<> done = std::move(*callback);
                *callback = {};
                if (done) done();
            });
    }
}

void ShopItemsGrid::OnDestroy() {
    KillTweens();
    Engine::Component::OnDestroy();
}

}  // namespace Code

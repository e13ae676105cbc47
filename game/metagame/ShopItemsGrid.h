#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "runtime/Delegate.h"

namespace Engine {
class GridLayoutGroup;
}

namespace Code {

class ShopItem;

// One page of the shop: a grid of cells of fixed columns and rows, fitted into the page's rect,
// and the cells' appearing animation. Pooled and filled by ShopItemsScroll. Main thread only.
class ShopItemsGrid : public Engine::Component {
public:
    ShopItemsGrid() = default;
    ShopItemsGrid(const ShopItemsGrid& other);

    // Takes the rect's size and lays the cells out in it; the cell size scales from the one the
    // template gave, so repeated layouts do not compound.
    void UpdateLayout(Engine::Rect rect);
    Engine::Vector2 CalculateSpacing(Engine::Vector2 layoutSize) const;
    // Tweens killed, every cell emptied, shown and at scale 1.
    void ResetItems();
    // The active cells grow from 0 together after the delay; `onComplete` once all are done.
    void PlayShowAnimation(System::Action<> onComplete);
    // min(columns × rows, cells), computed once.
    int ItemsPerPage();
    // The page's width and height.
    Engine::Vector2 Size() const;
    // The width less the horizontal padding.
    float ContentSize() const;
    const std::vector<Engine::Ref<ShopItem>>& AvailableItems() const { return availableItems; }

    Engine::Ref<Engine::GridLayoutGroup> gridLayout;
    int columnsNum = 3;
    int rowsNum = 3;
    Engine::Vector2 minimalSpacing{10, 10};
    Engine::Vector2 maximalSpacing{60, 60};
    std::vector<Engine::Ref<ShopItem>> availableItems;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float scaleDuration = 0.3f;
    float delayBetweenItems = 0.1f;

protected:
    void OnDestroy() override;

private:
    void KillTweens();

    int itemsPerPage = 0;
    std::optional<Engine::Vector2> authoredCellSize;
};

}  // namespace Code

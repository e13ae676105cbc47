#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "game/metagame/TemplatePool.h"

namespace Code {

class PageDot;

// The row of page dots under the shop's pages: one dot a page, the current one active, the row
// shown only with more than one page. Dots are pooled for the handler's life: a smaller count
// pools the surplus, a larger one takes from the pool and instantiates only when it is empty.
// Filled by ShopItemsScroll. Main thread only.
class PagesHandler : public Engine::Component {
public:
    void Init(int pagesNum, int currentPage);
    // Clamped to the dots; no current dot when there are none.
    void SwitchPage(int pageIndex);
    int CurrentPage() const { return currentPageIndex; }
    void CurrentPage(int pageIndex) { SwitchPage(pageIndex); }
    int PageMin() const { return 0; }
    int PageMax() const { return static_cast<int>(activePages.size()) - 1; }
    int DotCount() const { return static_cast<int>(activePages.size()); }
    int PooledCount() const { return dotsPool.Count(); }
    const std::vector<Engine::Ref<PageDot>>& Dots() const { return activePages; }

    Engine::AssetRef<Engine::Template> pageDotPrefab;

protected:
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<PageDot>> activePages;
    TemplatePool<PageDot> dotsPool;
    Engine::Ref<PageDot> currentPage;
    int currentPageIndex = -1;
};

}  // namespace Code

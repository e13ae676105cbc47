/*
 * Matches the row of dots to the page count, then marks the current one. Init grows or shrinks
 * activePages through the pool, resets the dots and lets SwitchPage choose.
 */
#include "game/metagame/PagesHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/metagame/PageDot.h"

namespace Code {

void PagesHandler::Init(int pagesNum, int currentPageValue) {
    pagesNum = std::max(pagesNum, 0);
    while (static_cast<int>(activePages.size()) < pagesNum) {
        PageDot* dot = dotsPool.Take(pageDotPrefab, transform(), "PagesHandler");
        // Without this exit a failed take would loop forever; the row then stays shorter than
        // asked.
        if (dot == nullptr) break;
        activePages.emplace_back(dot);
    }
    while (static_cast<int>(activePages.size()) > pagesNum) {
        Engine::Ref<PageDot> dot = activePages.front();
        activePages.erase(activePages.begin());
        if (dot) dot->State(PageDotState::Inactive);
        dotsPool.Put(dot, transform());
    }
    for (const auto& dot : activePages)
        if (dot) dot->State(PageDotState::Inactive);
    currentPage = {};
    currentPageIndex = -1;
    SwitchPage(currentPageValue);
    gameObject()->SetActive(pagesNum > 1);
}

void PagesHandler::SwitchPage(int pageIndex) {
    if (currentPage) currentPage->State(PageDotState::Inactive);
    if (activePages.empty()) {
        currentPage = {};
        currentPageIndex = 0;
        return;
    }
    // With three dots, 5 becomes 2 and -1 becomes 0. The empty case returns earlier because clamp
    // needs its upper bound, here PageMax, not to be below 0.
    currentPageIndex = std::clamp(pageIndex, 0, PageMax());
    currentPage = activePages[static_cast<std::size_t>(currentPageIndex)];
    if (currentPage) currentPage->State(PageDotState::Active);
}

void PagesHandler::OnDestroy() {
    dotsPool.DestroyAll(activePages);
    Engine::Component::OnDestroy();
}

}  // namespace Code

#include "game/metagame/PagesHandler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/metagame/PageDot.h"

namespace Code {

PageDot* PagesHandler::TakeDot() {
    while (!dotsPool.empty()) {
        Engine::Ref<PageDot> dot = dotsPool.back();
        dotsPool.pop_back();
        if (!dot) continue;
        dot->gameObject()->SetActive(true);
        dot->transform()->SetParent(transform(), false);
        return dot.Get();
    }
    auto original = pageDotPrefab.Get();
    if (!original) return nullptr;
    Engine::GameObject* made = Engine::Object::Instantiate(*original, transform());
    PageDot* dot = made != nullptr ? made->GetComponent<PageDot>() : nullptr;
    if (dot == nullptr) {
        Engine::Debug::LogError("[PagesHandler] the dot template '" + pageDotPrefab.Path() + "' makes no PageDot");
        if (made != nullptr) Engine::Object::Destroy(made);
    }
    return dot;
}

void PagesHandler::Init(int pagesNum, int currentPageValue) {
    pagesNum = std::max(pagesNum, 0);
    while (static_cast<int>(activePages.size()) < pagesNum) {
        PageDot* dot = TakeDot();
        if (dot == nullptr) break;
        activePages.emplace_back(dot);
    }
    while (static_cast<int>(activePages.size()) > pagesNum) {
        Engine::Ref<PageDot> dot = activePages.front();
        activePages.erase(activePages.begin());
        if (!dot) continue;
        dot->State(PageDotState::Inactive);
        dot->gameObject()->SetActive(false);
        dotsPool.push_back(dot);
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
    currentPageIndex = std::clamp(pageIndex, 0, PageMax());
    currentPage = activePages[static_cast<std::size_t>(currentPageIndex)];
    if (currentPage) currentPage->State(PageDotState::Active);
}

void PagesHandler::OnDestroy() {
    for (const auto& dot : activePages)
        if (dot) Engine::Object::Destroy(dot->gameObject());
    for (const auto& dot : dotsPool)
        if (dot) Engine::Object::Destroy(dot->gameObject());
    activePages.clear();
    dotsPool.clear();
    Engine::Component::OnDestroy();
}

}  // namespace Code

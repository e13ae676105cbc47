/*
 * Builds a shop scroll from templates made in code and checks how it cuts a list of items into
 * pages of nine, reuses pages and dots on a refill, and turns, holds or seeks a page. SetUp
 * registers the templates and instantiates the scroll; a test then fills it through Init before it
 * reads pages or drags. Drag sets the length of a swipe on the monotonic clock, while StepFrames
 * lets the resulting motion play out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/metagame/PageDot.h"
#include "game/metagame/PagesHandler.h"
#include "game/metagame/ScrollRectHandler.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopItemsGrid.h"
#include "game/metagame/ShopItemsScroll.h"
#include "runtime/TimeSpan.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

// A scroll of 400 × 600 pages of nine 100-unit cells on 3 × 3, seen through a 500-unit view;
// the templates count what they make.
class ShopItemsScrollTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The builder runs for each page made, not at registration, so a test can still change
        // cellsPerPage before its first Init, and pagesMade tells a new page from one taken out of
        // the pool.
        Engine::Templates::Register("Tests/ShopPage", [this](GameObject& root) {
            ++pagesMade;
            root.UseTransform<RectTransform>()->SetSizeDelta({400, 600});
            auto* grid = root.AddComponent<Code::ShopItemsGrid>();
            grid->gridLayout = Engine::Ref<Engine::GridLayoutGroup>(root.AddComponent<Engine::GridLayoutGroup>());
            for (int i = 0; i < cellsPerPage; ++i) {
                auto* cell = GameObject::CreateWith<RectTransform>("Cell" + std::to_string(i), root.transform());
                grid->availableItems.emplace_back(cell->AddComponent<Code::ShopItem>());
            }
        });
        Engine::Templates::Register("Tests/PageDot", [this](GameObject& root) {
            ++dotsMade;
            auto* dot = root.AddComponent<Code::PageDot>();
            dot->icon = Engine::Ref<Engine::Image>(root.AddComponent<Engine::Image>());
        });
        Engine::Templates::Register("Tests/ShopScroll", [](GameObject& root) {
            auto* tab = root.UseTransform<RectTransform>();
            tab->SetSizeDelta({500, 600});
            auto* scroll = root.AddComponent<Code::ShopItemsScroll>();
            scroll->shopGridPrefab = Engine::AssetRef<Engine::Template>("Tests/ShopPage");
            scroll->tabRect = Engine::Ref<RectTransform>(tab);
            auto* area = GameObject::CreateWith<RectTransform>("GridRect", root.transform());
            area->GetComponent<RectTransform>()->SetSizeDelta({400, 600});
            scroll->gridRect = Engine::Ref<RectTransform>(area->GetComponent<RectTransform>());
            auto* view = GameObject::CreateWith<RectTransform>("View", root.transform());
            view->GetComponent<RectTransform>()->SetSizeDelta({500, 600});
            auto* scrollRect = view->AddComponent<Engine::ScrollRect>();
            scrollRect->vertical = false;
            scroll->scrollRect = Engine::Ref<Engine::ScrollRect>(scrollRect);
            scroll->scrollRectHandler = Engine::Ref<Code::ScrollRectHandler>(view->AddComponent<Code::ScrollRectHandler>());
            auto* grids = GameObject::CreateWith<RectTransform>("Grids", view->transform());
            auto* gridsRect = grids->GetComponent<RectTransform>();
            gridsRect->SetSizeDelta({500, 600});
            // Pivot and both anchors sit at the left edge, so when the row of pages grows wider
            // only its right edge moves and the first page keeps its place.
            gridsRect->SetPivot({0, 0.5f});
            gridsRect->SetAnchorMin({0, 0.5f});
            gridsRect->SetAnchorMax({0, 0.5f});
            auto* layout = grids->AddComponent<Engine::HorizontalLayoutGroup>();
            // The layout only places the pages: it leaves them the 400 × 600 set by their template
            // and does not spread spare width between them.
            layout->childControlWidth = false;
            layout->childControlHeight = false;
            layout->childForceExpandWidth = false;
            scroll->gridsLayout = Engine::Ref<Engine::HorizontalLayoutGroup>(layout);
            scrollRect->content = Engine::Ref<RectTransform>(gridsRect);
            auto* dots = GameObject::Create("Dots", root.transform())->AddComponent<Code::PagesHandler>();
            dots->pageDotPrefab = Engine::AssetRef<Engine::Template>("Tests/PageDot");
            scroll->pagesHandler = Engine::Ref<Code::PagesHandler>(dots);
            scroll->touchBlocker = Engine::Ref<GameObject>(GameObject::Create("TouchBlocker", root.transform()));
        });
        // This has to follow the registrations above, since the scroll is looked up by path and
        // names the page and dot templates by path too.
        auto original = Engine::Templates::Find("Tests/ShopScroll");
        scroll = Engine::Object::Instantiate(*original)->GetComponent<Code::ShopItemsScroll>();
    }

    // "v1", "v2", ...
    static std::string Name(int number) {
        std::string name(1, 'v');
        name += std::to_string(number);
        return name;
    }
    // Names count from one and Order from zero, so Items(3)[2] is "v3" with Order 2. Each call
    // builds equal but separate items, which lets a test ask for an item without holding the one
    // given to Init.
    static std::vector<Code::ContentItemInfo> Items(int count) {
        std::vector<Code::ContentItemInfo> items;
        for (int i = 0; i < count; ++i) {
            Code::ContentItemInfo info;
            info.Name = Name(i + 1);
            info.AssetType = Code::ContentAsset::AssetType::Valve;
            info.Order = i;
            items.push_back(info);
        }
        return items;
    }

    int VisibleCellsOnLastPage() const {
        // back() on an empty vector is undefined, so a scroll without pages is answered here.
        if (scroll->Pages().empty()) return 0;
        int shown = 0;
        for (const auto& cell : scroll->Pages().back()->AvailableItems())
            if (cell->gameObject()->activeSelf()) ++shown;
        return shown;
    }

    Code::PagesHandler& Dots() const { return *scroll->pagesHandler; }
    Engine::ScrollRect& View() const { return *scroll->scrollRect; }
    // Width of the whole row of pages, read afresh because a fill can change it. Dividing by it
    // turns units into a step of the normalized position.
    float Width() const { return scroll->gridsLayout->GetComponent<RectTransform>()->rect().width; }

    // A drag of `units` over `seconds`, released.
    void Drag(float units, double seconds) {
        // The move and the clock step both fall between the two calls, so the swipe has an offset
        // of `units` and lasts `seconds`. No frame is stepped meanwhile, so nothing else shifts
        // the view.
        scroll->scrollRectHandler->IsDragging(true);
        View().SetHorizontalNormalizedPosition(View().horizontalNormalizedPosition() + units / Width());
        clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(seconds));
        scroll->scrollRectHandler->IsDragging(false);
    }

    int cellsPerPage = 9;
    int pagesMade = 0;
    int dotsMade = 0;
    Code::ShopItemsScroll* scroll = nullptr;
};

TEST_F(ShopItemsScrollTest, FillingLaysTheItemsOutInPages) {
    struct Case {
        int items, pages, lastVisible;
        bool dotsShown;
    } cases[] = {{0, 0, 0, false}, {1, 1, 1, false},  {9, 1, 9, false},
                 {10, 2, 1, true}, {18, 2, 9, true}, {19, 3, 1, true}};
    // The cases share one scroll, so from the second on each Init also has to replace the fill
    // before it.
    for (const auto& c : cases) {
        scroll->Init(Items(c.items));
        EXPECT_EQ(scroll->PageCount(), c.pages) << c.items << " items";
        EXPECT_EQ(VisibleCellsOnLastPage(), c.lastVisible) << c.items << " items";
        EXPECT_EQ(Dots().DotCount(), c.pages) << c.items << " items";
        EXPECT_EQ(Dots().gameObject()->activeSelf(), c.dotsShown) << c.items << " items";
        EXPECT_EQ(View().enabled(), c.pages > 1) << c.items << " items: drags only with more than one page";
        if (c.pages > 0) {
            const auto& last = scroll->Pages().back()->AvailableItems();
            // The first cell of the last page follows all the full pages: 19 items make 3 pages,
            // and (3 - 1) * 9 + 1 = 19 gives "v19".
            EXPECT_EQ(last.front()->ItemInfo()->Name, Name((c.pages - 1) * 9 + 1));
        }
    }
}

TEST_F(ShopItemsScrollTest, ARefillReusesPagesAndDots) {
    scroll->Init(Items(19));
    ASSERT_EQ(pagesMade, 3);
    ASSERT_EQ(dotsMade, 3);
    // Ten items need two pages, so one of the three goes to the pool. The next fill of 19 takes it
    // out again, and 18 items need two, so the counters must stay at 3 throughout.
    scroll->Init(Items(10));
    EXPECT_EQ(scroll->PooledCount(), 1);
    EXPECT_EQ(Dots().PooledCount(), 1);
    scroll->Init(Items(19));
    scroll->Init(Items(18));
    EXPECT_EQ(pagesMade, 3) << "a tab change takes its pages back from the pool";
    EXPECT_EQ(dotsMade, 3);
    // 18 = 2 × 9, so "v18" sits in the ninth cell of the second page. The fills of 19 and 10 each
    // left a last page with a single visible cell, so hidden cells have to be switched on again
    // when a page is reused.
    EXPECT_EQ(scroll->Pages()[1]->AvailableItems().back()->ItemInfo()->Name, "v18");
    for (const auto& cell : scroll->Pages()[1]->AvailableItems())
        EXPECT_TRUE(cell->gameObject()->activeSelf()) << "a reused page shows its cells again";
}

TEST_F(ShopItemsScrollTest, APageWithoutCellsIsLoggedAndFillsNothing) {
    // Must be set before Init, which builds the page. One page is still made, as its cells exist
    // to be counted only after the template has run, but it is not kept among the pages.
    cellsPerPage = 0;
    scroll->Init(Items(5));
    EXPECT_EQ(scroll->PageCount(), 0);
    EXPECT_EQ(pagesMade, 1);
}

TEST_F(ShopItemsScrollTest, OnlyAQuickSwipeTurnsThePage) {
    struct Case {
        float units;
        double seconds;
        // 41 and 39 lie on either side of 40 units. The drag passes through a normalized float, so
        // an exact 40 could be rounded to the wrong side here.
        int page;
    } cases[] = {{41, 0.1, 1}, {39, 0.1, 0}, {41, 0.2, 0}};  // the exact thresholds: ShopPagingTest
    for (const auto& c : cases) {
        // A refill has to bring the view back to the first page: the second case expects page 0
        // although the first one ended on page 1.
        scroll->Init(Items(19));
        StepFrames(30);
        Drag(c.units, c.seconds);
        EXPECT_EQ(Dots().CurrentPage(), c.page) << c.units << " units in " << c.seconds;
        // -1 stands for no swipe under way, so the release must clear the page on which the swipe
        // began.
        EXPECT_EQ(scroll->PageOnSwipeBegin(), -1);
        StepFrames(120);
        // Three pages rest at 0, 0.5 and 1, hence page * 0.5. The 120 frames before this give the
        // snap time to end.
        EXPECT_NEAR(View().horizontalNormalizedPosition(), c.page * 0.5f, 1e-3)
            << c.units << " units in " << c.seconds << ": the view rests on the page";
        EXPECT_FALSE(scroll->IsSnapping());
    }
}

TEST_F(ShopItemsScrollTest, ASwipePastTheLastPageStaysOnIt) {
    scroll->Init(Items(19));
    View().SetHorizontalNormalizedPosition(1.0f);
    StepFrames(10);
    // 60 units in 0.05 s is long and quick enough to turn a page, so only the bound on the page
    // index keeps it at 2.
    Drag(60, 0.05);
    EXPECT_EQ(Dots().CurrentPage(), 2);
}

TEST_F(ShopItemsScrollTest, PullingPastAnEndIsHeldAt200Units) {
    scroll->Init(Items(19));
    // The request is 300 units past the end and 200 are kept; with a width of 1000 that would be
    // 1.3 read back as 1.2. No frame is stepped before the reading, so the limit has to act as the
    // position is set.
    View().SetHorizontalNormalizedPosition(1.0f + 300.0f / Width());
    EXPECT_NEAR(View().horizontalNormalizedPosition(), 1.0f + 200.0f / Width(), 1e-4);
    View().SetHorizontalNormalizedPosition(-300.0f / Width());
    EXPECT_NEAR(View().horizontalNormalizedPosition(), -200.0f / Width(), 1e-4);
}

TEST_F(ShopItemsScrollTest, ShowingAnItemOnItsPageScrollsAtOnceAndEndsTheBlocker) {
    scroll->Init(Items(19));
    StepFrames(30);
    int completed = 0;
    // "v3" is on page 0, where the view already rests, so there is no way to scroll. Even so the
    // cell stays hidden and the blocker active until frames have run, and the action must be
    // called exactly once.
    Code::ShopItem* cell = scroll->ShowItem(Items(3)[2], false, System::Action<>([&completed] { ++completed; }));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ItemInfo()->Name, "v3");
    EXPECT_TRUE(cell->IsUnknownForced()) << "hidden until it appears";
    EXPECT_TRUE(scroll->touchBlocker->activeSelf());
    StepFrames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(cell->IsUnknownForced());
    EXPECT_FALSE(scroll->touchBlocker->activeSelf());
}

TEST_F(ShopItemsScrollTest, AnItemNotShownCompletesAtOnce) {
    scroll->Init(Items(5));
    Code::ContentItemInfo missing;
    missing.Name = "v9";
    missing.AssetType = Code::ContentAsset::AssetType::Valve;
    int completed = 0;
    // No frame is stepped, so the action has to run inside the call; a caller waiting for it would
    // otherwise never go on when the item is not there.
    EXPECT_EQ(scroll->ShowItem(missing, true, System::Action<>([&completed] { ++completed; })), nullptr);
    EXPECT_EQ(completed, 1);
}

TEST_F(ShopItemsScrollTest, TheLastCellOfAPageLeadsToTheNextPage) {
    scroll->Init(Items(10));
    Code::ShopItem* item = nullptr;
    Code::ShopItem* next = nullptr;
    // "v9" fills the ninth and last cell of page 0, so its successor has to be taken from the
    // start of page 1. The return value is the page of the item itself, not of `next`.
    EXPECT_EQ(scroll->FindItemPage(Items(9)[8], item, next), 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ItemInfo()->Name, "v10");
}

}  // namespace

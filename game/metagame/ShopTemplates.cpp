/*
 * Builds the shop's interface in code: each builder fills a root object with nodes and components
 * and wires the references between them. The box builder works through the scroll, the tabs, the
 * shape bar and the buttons, and the scroll comes before the tabs because they keep a reference to
 * it. Tunable sizes, curves and timings come from the ShopLook asset, which the box and page
 * builders each read for themselves. Pages and dots are separate templates that the scroll view
 * refers to by name, so the box is built without any of them inside.
 */
#include "game/metagame/ShopTemplates.h"

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/metagame/PageDot.h"
#include "game/metagame/PagesHandler.h"
#include "game/metagame/ScrollRectHandler.h"
#include "game/metagame/ShapeProgressController.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopItemsGrid.h"
#include "game/metagame/ShopItemsScroll.h"
#include "game/metagame/ShopLook.h"
#include "game/metagame/ShopTabButtonHandler.h"
#include "game/metagame/ShopTabsHandler.h"
#include "game/metagame/UiNodes.h"
#include "game/shell/Localizator.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using UiNodes::Node;
using UiNodes::NodeWith;

// Deduces T from the pointer, so that component pointers can be put into Ref fields without naming
// the type.
template <class T>
Engine::Ref<T> Keep(T* value) {
    return Engine::Ref<T>(value);
}

// The asset is loaded under the same name as the box template. The look is returned by value, so
// builders do not depend on the loaded asset staying alive, and a failed load still gives a usable
// default look.
ShopLook ReadLook() {
    if (auto look = Engine::Resources::Load<ShopLook>(ShopTemplates::kShopBox)) return *look;
    Engine::Debug::LogError(std::string("[ShopTemplates] the settings asset '") + ShopTemplates::kShopBox +
                            "' is missing or broken; the shop keeps its defaults");
    return ShopLook();
}

void BuildPage(GameObject& root) {
    const ShopLook look = ReadLook();
    // The root is given a rect transform first, because the size belongs to that kind of
    // transform.
    root.UseTransform<RectTransform>()->SetSizeDelta(look.pageSize);
    auto* page = root.AddComponent<ShopItemsGrid>();
    auto* grid = root.AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = look.cellSize;
    page->gridLayout = Keep(grid);
    page->columnsNum = look.columnsNum;
    page->rowsNum = look.rowsNum;
    page->minimalSpacing = look.minimalSpacing;
    page->maximalSpacing = look.maximalSpacing;
    page->scaleCurve = look.scaleCurve;
    page->scaleDuration = look.scaleDuration;
    page->delayBetweenItems = look.delayBetweenItems;
    // The cell count is fixed when the page is built: 3 columns and 2 rows give Cell0 to Cell5,
    // and a zero in either gives a page without cells.
    for (int i = 0; i < look.columnsNum * look.rowsNum; ++i) {
        GameObject* cellObject = Node(root, "Cell" + std::to_string(i), look.cellSize);
        auto* cell = cellObject->AddComponent<ShopItem>();
        cell->background = Keep(cellObject->AddComponent<Engine::Image>());
        cell->button = Keep(cellObject->AddComponent<Engine::Button>());
        cell->unknownItemIcon = Keep(NodeWith<Engine::Image>(*cellObject, "Unknown", look.cellSize));
        cell->itemIcon = Keep(NodeWith<Engine::Image>(*cellObject, "Icon", look.cellSize));
        cell->newIcon = Keep(NodeWith<Engine::Image>(*cellObject, "New", {60, 60}));
        GameObject* frame = Node(*cellObject, "Selected", look.cellSize);
        frame->AddComponent<Engine::Image>();
        // The frame is kept as a whole object, not as its image, unlike the icons above.
        cell->selectedFrame = Keep(frame);
        cell->highlightItemCurve = look.highlightItemCurve;
        cell->highlightTargetScale = look.highlightTargetScale;
        cell->highlightDuration = look.highlightDuration;
        // Cells are added in creation order, so an index in availableItems matches the number in
        // the node's name.
        page->availableItems.push_back(Keep(cell));
    }
}

void BuildDot(GameObject& root) {
    root.UseTransform<RectTransform>()->SetSizeDelta({30, 30});
    auto* dot = root.AddComponent<PageDot>();
    dot->icon = Keep(root.AddComponent<Engine::Image>());
}

// Builds the "Tab" node with the page area, the scroll view, the dots, the touch blocker and the
// burst below it, and returns the scroll for BuildTabs to link.
ShopItemsScroll* BuildScroll(GameObject& root, const ShopLook& look) {
    GameObject* tab = Node(root, "Tab", look.tabSize);
    auto* scroll = tab->AddComponent<ShopItemsScroll>();
    // Only the template's name is stored. It has to be the name that Register uses for BuildPage,
    // or the scroll has no page to create.
    scroll->shopGridPrefab = Engine::AssetRef<Engine::Template>(ShopTemplates::kShopPage);
    scroll->tabRect = Keep(tab->GetComponent<RectTransform>());
    // This node carries no graphics; it serves only as the rectangle given to the scroll as
    // gridRect.
    scroll->gridRect = Keep(Node(*tab, "PageArea", look.pageSize)->GetComponent<RectTransform>());
    GameObject* view = Node(*tab, "View", look.tabSize);
    auto* scrollRect = view->AddComponent<Engine::ScrollRect>();
    scrollRect->vertical = false;
    // Unrestricted means the scroll rect neither stops nor springs back at the ends of its
    // content. The limits at the borders are ShopItemsScroll's own, tuned by scrollMaxBorderOffset
    // and the snapping values below.
    scrollRect->movementType = Engine::ScrollRect::MovementType::Unrestricted;
    scroll->scrollRect = Keep(scrollRect);
    scroll->scrollRectHandler = Keep(view->AddComponent<ScrollRectHandler>());
    GameObject* grids = Node(*view, "Pages", look.tabSize);
    auto* gridsRect = grids->GetComponent<RectTransform>();
    // Anchors and pivot sit at the middle of the left edge, so the row's x is measured from the
    // left of the view and a wider row grows to the right. Going from one page to three leaves the
    // first page's left edge in place.
    gridsRect->SetAnchorMin({0, 0.5f});
    gridsRect->SetAnchorMax({0, 0.5f});
    gridsRect->SetPivot({0, 0.5f});
    auto* layout = grids->AddComponent<Engine::HorizontalLayoutGroup>();
    // The layout group may only place the pages, not resize them. Otherwise it would override the
    // size that BuildPage gives each page.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    scroll->gridsLayout = Keep(layout);
    // The scroll rect moves whatever is its content, so this must be the row that holds the pages,
    // not the view around it.
    scrollRect->content = Keep(gridsRect);
    // The strip is as wide as the tab and 40 units high, which leaves room for the 30-unit dots of
    // BuildDot.
    auto* dots = NodeWith<PagesHandler>(*tab, "PageDots", {look.tabSize.x, 40});
    dots->pageDotPrefab = Engine::AssetRef<Engine::Template>(ShopTemplates::kPageDot);
    scroll->pagesHandler = Keep(dots);
    // The blocker covers the whole tab, and its image is what catches touches. It starts inactive,
    // since an active one would keep drags from the scroll view.
    GameObject* blocker = Node(*tab, "TouchBlocker", look.tabSize);
    blocker->AddComponent<Engine::Image>();
    blocker->SetActive(false);
    scroll->touchBlocker = Keep(blocker);
    scroll->particleEffect = Keep(NodeWith<Engine::ParticleSystem>(*tab, "UnlockBurst"));
    // From here on the look's values are copied. They are read while the template is built, so a
    // later change to the asset does not reach a scroll that already exists.
    scroll->nextItemOffset = look.nextItemOffset;
    scroll->scrollMaxBorderOffset = look.scrollMaxBorderOffset;
    scroll->maxSwipeTimeForPageChange = look.maxSwipeTimeForPageChange;
    scroll->minSwipeDistanceToPageChange = look.minSwipeDistanceToPageChange;
    scroll->snappingCurve = look.snappingCurve;
    scroll->snappingCellTime = look.snappingCellTime;
    scroll->maxSpeedForSnapping = look.maxSpeedForSnapping;
    scroll->showItemScrollDuration = look.showItemScrollDuration;
    return scroll;
}

// Makes one button for each tab of the look, in the look's order. That order is also the order of
// tabsSettings, by which ShopTabsHandler numbers its tabs. A look without tabs gives an empty
// button row.
void BuildTabs(GameObject& root, ShopBox& box, const ShopLook& look, ShopItemsScroll* scroll) {
    auto* tabs = root.AddComponent<ShopTabsHandler>();
    tabs->tabTitle = Keep(NodeWith<Engine::Text>(root, "TabTitle", {600, 80}));
    tabs->itemsScroll = Keep(scroll);
    tabs->initialTabType = look.initialTabType;
    tabs->bannedOpenningTypes = look.bannedOpenningTypes;
    GameObject* row = Node(root, "TabButtons", {900, 140});
    for (const ShopTabLook& tabLook : look.tabs) {
        // The title is a localization key, used here only to name the node; ShopTabsHandler
        // translates it when the tab is chosen.
        GameObject* buttonObject = Node(*row, "Tab" + tabLook.title, {200, 140});
        auto* handler = buttonObject->AddComponent<ShopTabButtonHandler>();
        handler->button = Keep(buttonObject->AddComponent<Engine::Button>());
        handler->background = Keep(buttonObject->AddComponent<Engine::Image>());
        handler->icon = Keep(NodeWith<Engine::Image>(*buttonObject, "Icon", {100, 100}));
        handler->newAvailableIcon = Keep(NodeWith<Engine::Image>(*buttonObject, "New", {40, 40}));
        // The mark stays hidden until UpdateTabsButtons finds new items for the tab's type.
        handler->newAvailableIcon->gameObject()->SetActive(false);
        tabs->tabsSettings.push_back({tabLook.assetsType, Keep(handler), tabLook.title});
    }
    box.tabsHandler = Keep(tabs);
}

void BuildShapeBar(GameObject& root, ShopBox& box) {
    GameObject* panel = Node(root, "ShapeProgress", {700, 160});
    // The box holds the outer panel, so the bar is shown and hidden as a whole; the controller
    // sits on the inner node.
    box.shapeProgressRoot = Keep(panel);
    GameObject* barObject = Node(*panel, "Bar", {700, 160});
    auto* bar = barObject->AddComponent<ShapeProgressController>();
    bar->shapeImage = Keep(NodeWith<Engine::Image>(*barObject, "Shape"));
    bar->progressImage = Keep(NodeWith<Engine::Image>(*barObject, "Progress"));
    bar->shapeFadedImage = Keep(NodeWith<Engine::Image>(*barObject, "ShapeFaded"));
    bar->maskImage = Keep(NodeWith<Engine::Image>(*barObject, "Mask"));
    bar->text = Keep(NodeWith<Engine::Text>(*barObject, "Text"));
    // The receive animation's curve, scale and duration are fixed here and cannot be tuned through
    // the look.
    bar->receiveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    bar->receiveScale = 1.2f;
    bar->receiveDuration = 0.5f;
    // Switched off after everything inside is built, so the bar starts hidden.
    panel->SetActive(false);
}

// Fixed captions are registered with the localizator under their keys, while the price and prize
// texts go to the box as references.
void BuildButtons(GameObject& root, ShopBox& box, Tarv::Localizator& labels) {
    GameObject* close = Node(root, "CloseButton", {120, 120});
    close->AddComponent<Engine::Image>();
    box.closeButton = Keep(close->AddComponent<Engine::Button>());

    GameObject* openNow = Node(root, "OpenNowButton", {360, 160});
    box.openNowButtonImage = Keep(openNow->AddComponent<Engine::Image>());
    box.openNowButton = Keep(openNow->AddComponent<Engine::Button>());
    auto* openLabel = NodeWith<Engine::Text>(*openNow, "Label", {300, 60});
    labels.labels.push_back({"label_open_now", Keep(openLabel), {}});
    box.openNowPriceText = Keep(NodeWith<Engine::Text>(*openNow, "Price", {200, 60}));

    GameObject* videoObject = Node(root, "VideoButton", {360, 160});
    videoObject->AddComponent<Engine::Image>();
    auto* videoButton = videoObject->AddComponent<Engine::Button>();
    auto* video = videoObject->AddComponent<VideoButton>();
    // VideoButton works on the plain button of the same object. The box keeps the VideoButton, not
    // the button itself.
    video->buttonSelf = Keep(videoButton);
    video->videoIcon = Keep(NodeWith<Engine::Image>(*videoObject, "VideoIcon", {80, 80}));
    box.watchAdButton = Keep(video);
    box.watchAdPrizeText = Keep(NodeWith<Engine::Text>(*videoObject, "Prize", {200, 60}));
}

void BuildShopBox(GameObject& root) {
    // Read once and passed on, so the scroll and the tabs are built from the same values.
    const ShopLook look = ReadLook();
    root.UseTransform<RectTransform>()->SetSizeDelta({1080, 1920});
    auto* box = root.AddComponent<ShopBox>();
    box->ownCamera = Keep(NodeWith<Engine::Camera>(root, "Camera"));
    auto* labels = root.AddComponent<Tarv::Localizator>();
    NodeWith<Engine::Image>(root, "Background", {1080, 1920});
    auto* title = NodeWith<Engine::Text>(root, "Title", {800, 100});
    labels->labels.push_back({"label_shop", Keep(title), {}});
    ShopItemsScroll* scroll = BuildScroll(root, look);
    BuildTabs(root, *box, look, scroll);
    BuildShapeBar(root, *box);
    BuildButtons(root, *box, *labels);
}

}  // namespace

// The box is registered together with its class through the message boxes' own registry, while the
// page and the dot are plain templates. Their names must match the asset references set in
// BuildScroll.
void ShopTemplates::Register() {
    MessageBoxTemplates::Register<ShopBox>(kShopBox, BuildShopBox);
    Engine::Templates::Register(kShopPage, BuildPage);
    Engine::Templates::Register(kPageDot, BuildDot);
}

}  // namespace Code

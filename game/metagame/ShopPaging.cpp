/*
 * Holds the arithmetic of the shop's pages: fitting a grid into a page, spacing the pages, and
 * turning scroll positions into pages, speeds and snaps. The functions keep no state and work only
 * from their arguments. Positions are normalized: 0 is the first page, 1 the last, and neighbours
 * lie 1 / (pages - 1) apart. An empty optional means there is nothing to do.
 */
#include "game/metagame/ShopPaging.h"

#include <algorithm>
#include <cmath>

namespace Code::ShopPaging {

float AxisSpacing(float available, float cell, int count, float minimal, float maximal) {
    // One cell has no gaps, and the division below would be by zero.
    if (count <= 1) return minimal;
    const float spread = (available - cell * static_cast<float>(count)) / static_cast<float>(count - 1);
    // For 860 wide, three cells of 260 leave 80, so 40 per gap. The inner max keeps the bounds in
    // the order std::clamp requires.
    return std::clamp(spread, minimal, std::max(minimal, maximal));
}

GridLayout FitGrid(Engine::Vector2 area, Engine::Vector2 cellSize, int columns, int rows, Engine::Vector2 minimalSpacing,
                   Engine::Vector2 maximalSpacing) {
    GridLayout layout;
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    layout.spacing = {AxisSpacing(area.x, cellSize.x, columns, minimalSpacing.x, maximalSpacing.x),
                      AxisSpacing(area.y, cellSize.y, rows, minimalSpacing.y, maximalSpacing.y)};
    const float naturalWidth = cellSize.x * static_cast<float>(columns) + layout.spacing.x * static_cast<float>(columns - 1);
    const float naturalHeight = cellSize.y * static_cast<float>(rows) + layout.spacing.y * static_cast<float>(rows - 1);
    // Guards the divisions below; the padding keeps its default.
    if (naturalWidth <= 0.0f || naturalHeight <= 0.0f) {
        layout.cellSize = cellSize;
        return layout;
    }
    // The tighter axis decides, so cells keep their proportions; a factor above 1 enlarges them.
    const float factor = std::min(area.x / naturalWidth, area.y / naturalHeight);
    const int horizontal = static_cast<int>((area.x - factor * naturalWidth) / 2.0f);
    const int vertical = static_cast<int>((area.y - factor * naturalHeight) / 2.0f);
    layout.padding = {horizontal, horizontal, vertical, vertical};
    layout.cellSize = {cellSize.x * factor, cellSize.y * factor};
    return layout;
}

float PageSpacing(float visibleWidth, float pageWidth, float pageContentWidth, float nextItemOffset) {
    // Puts the next page's content nextItemOffset past the visible edge when a page is centred:
    // 900 visible, 860 page and content, offset 10 give 880 - 860 + 10 = 30.
    return (visibleWidth + pageContentWidth) / 2.0f - pageWidth + nextItemOffset;
}

float PagesWidth(float pageWidth, int pages, float spacing, int padding) {
    if (pages <= 0) return static_cast<float>(padding);
    return pageWidth * static_cast<float>(pages) + spacing * static_cast<float>(pages - 1) + static_cast<float>(padding);
}

int PageOfPosition(float position, int pages) {
    if (pages <= 1) return 0;
    const int page = static_cast<int>(std::lround(position * static_cast<float>(pages - 1)));
    // Positions beyond 0..1 occur when the view is pulled past its border.
    return std::clamp(page, 0, pages - 1);
}

float ClampToBorder(float position, float width, float maxOffset) {
    if (width <= 0.0f) return position;
    // With width 1000 and offset 200, 1.3 is held at 1.2 and -0.25 at -0.2.
    if (position * width - width >= maxOffset) return maxOffset / width + 1.0f;
    if (position * width <= -maxOffset) return -maxOffset / width;
    return position;
}

std::optional<int> SwipePage(float offset, double seconds, int pageOnBegin, int currentPage, int pages,
                             const SwipeRule& rule) {
    if (seconds > rule.maxSeconds || std::fabs(offset) < rule.minDistance) return std::nullopt;
    // -1 means no starting page was recorded.
    const int from = pageOnBegin == -1 ? currentPage : pageOnBegin;
    const int page = offset >= 0.0f ? from + 1 : from - 1;
    // A swipe past either end yields the end page itself, so the view still snaps back.
    return std::clamp(page, 0, std::max(pages - 1, 0));
}

std::optional<float> ScrollSpeed(float width, float position, float lastPosition, float frameSeconds) {
    if (frameSeconds <= 0.0f) return std::nullopt;
    return width * std::fabs(position - lastPosition) / frameSeconds;
}

std::optional<Snap> SnapToPage(float position, int page, int pages, float cellSeconds) {
    if (pages <= 1) return std::nullopt;
    const float n = static_cast<float>(pages - 1);
    const float target = static_cast<float>(page) / n;
    // Time grows with distance in pages: of 3 pages, from 0.4 to page 1 at 0.5 is 0.2 page, so 0.2
    // s at 1 s per page.
    return Snap{target, cellSeconds * std::fabs(position - target) * n};
}

Snap ShowPage(float position, int page, int pages, float scrollSeconds) {
    // At least 1, so a single page gives target 0.
    const float n = static_cast<float>(std::max(pages - 1, 1));
    const float target = static_cast<float>(page) / n;
    // Within a twentieth of a page step counts as already there.
    const bool near = std::fabs(position - target) <= 0.05f / n;
    return Snap{target, near ? 0.0f : scrollSeconds};
}

std::vector<int> FillCounts(int items, int perPage) {
    std::vector<int> counts;
    if (perPage <= 0) return counts;
    for (int remaining = items; remaining > 0; remaining -= perPage) counts.push_back(std::min(remaining, perPage));
    return counts;
}

}  // namespace Code::ShopPaging

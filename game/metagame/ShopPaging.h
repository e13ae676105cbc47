#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"

namespace Code::ShopPaging {

// The arithmetic of the shop's pages: how a page lays out its grid, how the pages stand in the
// scroll view, which page a scroll position shows, when a drag is a page-turning swipe and where
// and how fast the view snaps. Positions are the scroll view's normalised horizontal positions
// (0 the first page, 1 the last); lengths are interface units. Pure functions, any thread.

// Spacing between `count` cells of length `cell` spread over `available`, held in
// [minimal, maximal]; one cell (or none) has nothing to spread and takes the minimal spacing.
float AxisSpacing(float available, float cell, int count, float minimal, float maximal);

struct GridLayout {
    Engine::Vector2 spacing;
    Engine::Vector2 cellSize;
    Engine::RectOffset padding;
};

// A page of `columns` × `rows` cells of `cellSize` fitted into `area`: the spacing per axis, the
// cells scaled by the one factor that fits both axes, and the whole-unit padding that centres them.
GridLayout FitGrid(Engine::Vector2 area, Engine::Vector2 cellSize, int columns, int rows, Engine::Vector2 minimalSpacing,
                   Engine::Vector2 maximalSpacing);

// Spacing between pages, so that a page's content is centred when the view rests on it.
float PageSpacing(float visibleWidth, float pageWidth, float pageContentWidth, float nextItemOffset);

// Width of `pages` pages side by side with `spacing` between them and `padding` at the ends.
float PagesWidth(float pageWidth, int pages, float spacing, int padding);

// The page nearest to a position.
int PageOfPosition(float position, int pages);

// A position held to at most `maxOffset` units past either end of content `width` units wide.
float ClampToBorder(float position, float width, float maxOffset);

struct SwipeRule {
    double maxSeconds = 0.1;
    float minDistance = 40.0f;
};

// The page a released drag turns to, or none when the drag was too slow or too short. `offset`
// is the units dragged (positive towards later pages); a drag that began on no page (-1) turns
// from `currentPage`; the answer stays in [0, pages - 1].
std::optional<int> SwipePage(float offset, double seconds, int pageOnBegin, int currentPage, int pages,
                             const SwipeRule& rule);

// Scroll speed in units per second over one frame; a frame of no time has no speed.
std::optional<float> ScrollSpeed(float width, float position, float lastPosition, float frameSeconds);

struct Snap {
    float target = 0.0f;
    float duration = 0.0f;
};

// The snap to `page`: its position and the time at `cellSeconds` a whole page. None with one
// page or fewer.
std::optional<Snap> SnapToPage(float position, int page, int pages, float cellSeconds);

// The scroll that brings `page` into view for an appearing item: instant when the view is
// already within 5 percent of a page of it, else `scrollSeconds`.
Snap ShowPage(float position, int page, int pages, float scrollSeconds);

// How many items each page takes: `perPage` a page, the rest on the last. A page of no cells
// takes nothing, so there are no pages.
std::vector<int> FillCounts(int items, int perPage);

}  // namespace Code::ShopPaging

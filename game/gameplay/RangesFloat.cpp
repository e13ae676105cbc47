/*
 * Keeps covered intervals merged, so that overlapping cream is counted once in the summed length.
 * Add finds the slot by Min, absorbs overlaps to the right and then to the left, and inserts the
 * result there, which preserves the order.
 */
#include "game/gameplay/RangesFloat.h"

#include <algorithm>
#include <cstddef>

namespace Code {

void RangesFloat::Add(float min, float max) {
    Range added{min, max};
    // After the last entry with a smaller Min, before entries with an equal one.
    std::size_t index = ranges_.size();
    while (index > 0 && !(added.Min > ranges_[index - 1].Min)) --index;
    // Adding 1..4 to 0..2 and 3..5 first absorbs 3..5, giving 1..5; the loop below then absorbs
    // 0..2, leaving 0..5.
    while (index < ranges_.size() && ranges_[index].Min < added.Max) {
        added.Min = std::min(added.Min, ranges_[index].Min);
        added.Max = std::max(added.Max, ranges_[index].Max);
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    while (index > 0 && ranges_[index - 1].Max > added.Min) {
        --index;
        added.Min = std::min(added.Min, ranges_[index].Min);
        added.Max = std::max(added.Max, ranges_[index].Max);
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ranges_.insert(ranges_.begin() + static_cast<std::ptrdiff_t>(index), added);
}

float RangesFloat::GetSummLength() const {
    float sum = 0.0f;
    for (const Range& range : ranges_) sum += range.Length();
    return sum;
}

}  // namespace Code

#pragma once

#include <vector>

namespace Code {

// The intervals of a chunk that cream has covered, kept sorted by Min and pairwise disjoint:
// an added interval swallows every interval it overlaps. Intervals that only touch stay
// apart. Main thread only.
class RangesFloat {
public:
    struct Range {
        float Min = 0.0f;
        float Max = 0.0f;
        float Length() const { return Max - Min; }
    };

    void Add(float min, float max);
    // The summed length of the intervals.
    float GetSummLength() const;
    const std::vector<Range>& Ranges() const { return ranges_; }

private:
    std::vector<Range> ranges_;
};

}  // namespace Code

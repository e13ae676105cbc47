/*
 * Counts reads of a fixed level index and swaps that source in and out. The earlier source is
 * captured before Install, so nested scopes must end in reverse order.
 */
#include "tests/support/FixedLevelIndex.h"

namespace Testing {

int FixedLevelIndex::CurrentLevelIndex() const {
    ++reads_;
    return index_;
}

ScopedLevelIndex::ScopedLevelIndex(int index)
    : source_(std::make_shared<FixedLevelIndex>(index)), previous_(Code::LevelIndexSource::Current()) {
    Code::LevelIndexSource::Install(source_);
}

ScopedLevelIndex::~ScopedLevelIndex() { Code::LevelIndexSource::Install(previous_); }

}  // namespace Testing

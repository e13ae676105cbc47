#pragma once

#include <memory>

#include "game/shell/LevelIndexSource.h"

namespace Testing {

// A level index source that answers the index it is given; counts how often it was asked.
class FixedLevelIndex : public Code::ILevelIndexSource {
public:
    explicit FixedLevelIndex(int index = 0) : index_(index) {}

    int CurrentLevelIndex() const override;
    void Set(int index) { index_ = index; }
    int Reads() const { return reads_; }

private:
    int index_;
    mutable int reads_ = 0;
};

// Installs a FixedLevelIndex for the life of the object, then puts the earlier source back.
class ScopedLevelIndex {
public:
    explicit ScopedLevelIndex(int index = 0);
    ~ScopedLevelIndex();
    ScopedLevelIndex(const ScopedLevelIndex&) = delete;
    ScopedLevelIndex& operator=(const ScopedLevelIndex&) = delete;

    FixedLevelIndex& Source() const { return *source_; }
    void Set(int index) const { source_->Set(index); }

private:
    std::shared_ptr<FixedLevelIndex> source_;
    std::shared_ptr<const Code::ILevelIndexSource> previous_;
};

}  // namespace Testing

#pragma once

#include <memory>

namespace Code {

// Something that knows the player's level index (from 0): the inventory.
class ILevelIndexSource {
public:
    virtual ~ILevelIndexSource() = default;
    virtual int CurrentLevelIndex() const = 0;
};

// Where the balance formulas and the level graph read the player's level index. With no source
// installed the index is 0. Main thread only.
class LevelIndexSource {
public:
    // Replaces the source; null removes it.
    static void Install(std::shared_ptr<const ILevelIndexSource> source);
    static std::shared_ptr<const ILevelIndexSource> Current();
    // The installed source's index, or 0.
    static int CurrentLevelIndex();
};

}  // namespace Code

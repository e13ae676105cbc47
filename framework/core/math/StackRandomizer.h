#pragma once

#include <vector>

namespace Modules::General::Math {

// Picks values at random without repeating any of its last `stackSize` picks (the engine's
// random source draws). The stack size is capped at count - 1, so a pick always has a
// candidate. Main thread (the engine's random source).
class StackRandomizer {
public:
    // Values 0 .. count - 1. A count below 1 throws ArgumentOutOfRangeException.
    StackRandomizer(int count, int stackSize);
    // Values startValue .. startValue + count - 1.
    StackRandomizer(int startValue, int count, int stackSize);

    // A value not among the recent picks.
    int GetRandomIndex();

    int StackSize() const noexcept { return stackSize; }

private:
    int stackSize;
    std::vector<int> objects;
    std::vector<int> stack;
    std::vector<int> copyArray;
};

}  // namespace Modules::General::Math

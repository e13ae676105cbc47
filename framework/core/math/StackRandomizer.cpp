/*
 * Draws from a fixed run of consecutive values minus a first-in, first-out list of recent picks,
 * which each draw extends and trims.
 */
#include "framework/core/math/StackRandomizer.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "runtime/Exceptions.h"

namespace Modules::General::Math {

StackRandomizer::StackRandomizer(int count, int stackSize) : StackRandomizer(0, count, stackSize) {}

// With count 3 and stackSize 5 the cap gives 2, leaving one candidate once two picks are
// remembered.
StackRandomizer::StackRandomizer(int startValue, int count, int stackSize)
    : stackSize(stackSize < count ? stackSize : count - 1) {
    if (count < 1)
        throw System::ArgumentOutOfRangeException("count", "A randomizer needs at least one value.");
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(startValue + i);
}

int StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (int value : objects)
        if (std::find(stack.begin(), stack.end(), value) == stack.end()) copyArray.push_back(value);
    const int picked =
        copyArray[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(copyArray.size())))];
    stack.push_back(picked);
    // Dropping the front frees the oldest pick; with stackSize 0 the new pick itself goes, so
    // repeats are possible.
    if (static_cast<int>(stack.size()) > stackSize) stack.erase(stack.begin());
    return picked;
}

}  // namespace Modules::General::Math

#pragma once

#include <cstdint>
#include <optional>

namespace System {

// The program's one source of seeds. While it is set (the host sets it at start, the engine test
// fixture for every test), each System::Random made without a seed, each new Guid and the engine's
// shared generator after a reset follow from it, so one seed repeats a run. Unset, draws come from
// the device's entropy. Safe from any thread; draws are serialized, so a run repeats as far as its
// draws happen in a repeatable order.
class RandomSeed {
public:
    // Restarts the seeded sequence from `seed`.
    static void Set(std::uint64_t seed);
    // Back to the device's entropy.
    static void Clear();
    static std::optional<std::uint64_t> Current();

    // The next 64 bits of the seeded sequence; unset, of a generator seeded from the device.
    static std::uint64_t Next();
    // A seed from the device's entropy, whatever is set.
    static std::uint64_t FromDevice();
};

}  // namespace System

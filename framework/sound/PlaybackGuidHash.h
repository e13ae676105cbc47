#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/Guid.h"

namespace Modules::Sound {

// Hashes playback Guids for the sound module's tables. Playback Guids are random, so folding
// their two halves spreads them as well as a byte-wise hash does, at a fraction of the cost
// (the tables are probed several times per play and stop request).
struct PlaybackGuidHash {
    std::size_t operator()(const System::Guid& guid) const noexcept {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, guid.ToBytes().data(), sizeof low);
        std::memcpy(&high, guid.ToBytes().data() + sizeof low, sizeof high);
        return static_cast<std::size_t>(low ^ (high * 0x9E3779B97F4A7C15ULL));
    }
};

}  // namespace Modules::Sound

#pragma once

// The golden cream run: CreamRopeScene stepped this many frames with its default press pattern
// ends with this checksum. Shared by the rope's test and its benchmark.

#include <cstdint>

namespace Testing {

constexpr int kCreamGoldenFrames = 600;
constexpr std::uint64_t kCreamGoldenChecksum = 5921328851024900211ull;

}  // namespace Testing

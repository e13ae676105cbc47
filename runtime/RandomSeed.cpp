#include "runtime/RandomSeed.h"

#include <mutex>
#include <random>

namespace System {
namespace {

struct SeedState {
    std::mutex mutex;
    std::optional<std::uint64_t> seed;
    std::uint64_t position = 0;
};

SeedState& State() {
    static SeedState* state = new SeedState();  // outlives static destructors that still draw
    return *state;
}

// splitmix64: every output of a counter mixed apart, so nearby seeds give unrelated sequences.
std::uint64_t Mix(std::uint64_t& position) {
    std::uint64_t z = (position += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void RandomSeed::Set(std::uint64_t seed) {
    SeedState& s = State();
    std::lock_guard lock(s.mutex);
    s.seed = seed;
    s.position = seed;
}

void RandomSeed::Clear() {
    SeedState& s = State();
    std::lock_guard lock(s.mutex);
    s.seed.reset();
    s.position = 0;
}

std::optional<std::uint64_t> RandomSeed::Current() {
    SeedState& s = State();
    std::lock_guard lock(s.mutex);
    return s.seed;
}

std::uint64_t RandomSeed::Next() {
    SeedState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.seed) return Mix(s.position);
    }
    // Unset: a generator per thread, seeded once from the device (opening it for every draw is slow).
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine();
}

std::uint64_t RandomSeed::FromDevice() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace System

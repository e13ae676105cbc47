/*
 * Implements the shared generator as a thin locked layer over a single RandomStream. Each call
 * takes the lock in WithStream, runs one stream operation and returns its result. The draws inside
 * one call therefore stay together, while calls from different threads may interleave in any
 * order.
 */
#include "engine/math/Random.h"

#include <cstdint>
#include <mutex>

#include "runtime/RandomSeed.h"

namespace Engine {

namespace {

struct Shared {
    std::mutex mutex;
    RandomStream stream{0};
};

// Built on first use, so code that runs during static initialization can already draw.
Shared& TheShared() {
    static Shared shared;
    return shared;
}

// f must not call Random again, because the mutex is not recursive. The plain auto return type
// yields a copy, so no reference into the stream outlives the lock.
template <typename F>
auto WithStream(F&& f) {
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    return f(shared.stream);
}

}  // namespace

void Random::InitState(int seed) {
    WithStream([seed](RandomStream& s) {
        s.InitState(seed);
        return 0;
    });
}

void Random::Restart() {
    std::uint64_t seed = System::RandomSeed::Current().value_or(0);
    // Both halves of the seed count: 0x0000000100000002 folds to 1 ^ 2 = 3.
    InitState(static_cast<int>(static_cast<std::uint32_t>(seed ^ (seed >> 32))));
}

RandomStream::State Random::state() {
    return WithStream([](RandomStream& s) { return s.state(); });
}

void Random::SetState(const RandomStream::State& state) {
    WithStream([&state](RandomStream& s) {
        s.SetState(state);
        return 0;
    });
}

float Random::value() {
    return WithStream([](RandomStream& s) { return s.value(); });
}

float Random::Range(float min, float max) {
    return WithStream([=](RandomStream& s) { return s.Range(min, max); });
}

int Random::Range(int min, int max) {
    return WithStream([=](RandomStream& s) { return s.Range(min, max); });
}

Vector2 Random::insideUnitCircle() {
    return WithStream([](RandomStream& s) { return s.insideUnitCircle(); });
}

Vector3 Random::insideUnitSphere() {
    return WithStream([](RandomStream& s) { return s.insideUnitSphere(); });
}

Vector3 Random::onUnitSphere() {
    return WithStream([](RandomStream& s) { return s.onUnitSphere(); });
}

Quaternion Random::rotation() {
    return WithStream([](RandomStream& s) { return s.rotation(); });
}

}  // namespace Engine

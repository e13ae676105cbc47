/*
 * Keeps an optional store override in one atomic integer.
 */
#include "framework/periphery/gpx/GpxStoreTarget.h"

#include <atomic>
#include <cstdint>

namespace Modules::Gpx {
namespace {

// Marks that no override is set, so no real target may use this value.
constexpr std::int32_t kBuildTarget = -1;
std::atomic<std::int32_t> target{kBuildTarget};

}  // namespace

Atrium::AndroidTarget GpxStoreTarget::Current() {
    // Loaded once, so the test and the cast see the same value even if Set runs meanwhile.
    const std::int32_t set = target.load(std::memory_order_acquire);
    return set == kBuildTarget ? Atrium::PlatformInfo::AndroidTarget : static_cast<Atrium::AndroidTarget>(set);
}

void GpxStoreTarget::Set(std::optional<Atrium::AndroidTarget> value) {
    target.store(value ? static_cast<std::int32_t>(*value) : kBuildTarget, std::memory_order_release);
}

}  // namespace Modules::Gpx

#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/Component.h"

namespace Code {

// The backbone of one level, a component of the gameplay scene. It owns the process-wide pause
// flag IsGameplayActive: false pauses the level's per-frame work. A write keeps the value it
// replaces as PreviousGameplayActiveValue; both live in one atomic word, so the flag may be
// written from any thread (the background notification arrives on the Java thread). Everything
// else is main thread only.
class GameplayController : public Engine::Component {
public:
    GameplayController() = default;
    GameplayController(const GameplayController& other) = default;

    static bool IsGameplayActive() noexcept;
    // Keeps the current value as the previous one, then stores `active`.
    static void SetIsGameplayActive(bool active) noexcept;
    // The value the last write replaced.
    static bool PreviousGameplayActiveValue() noexcept;
    // Sets the flag to its previous value as one step (the previous value becomes the one it
    // replaced), as SetIsGameplayActive(PreviousGameplayActiveValue()) would without a write in
    // between.
    static void RestorePreviousGameplayActive() noexcept;
    // Both false (tests, a fresh run).
    static void ResetGameplayActive() noexcept;

private:
    static constexpr std::uint8_t kActive = 1;
    static constexpr std::uint8_t kPrevious = 2;
    static std::atomic<std::uint8_t> gameplayActive_;
};

}  // namespace Code

#include "game/gameplay/GameplayController.h"

namespace Code {

std::atomic<std::uint8_t> GameplayController::gameplayActive_{0};

bool GameplayController::IsGameplayActive() noexcept {
    return (gameplayActive_.load(std::memory_order_acquire) & kActive) != 0;
}

void GameplayController::SetIsGameplayActive(bool active) noexcept {
    std::uint8_t old = gameplayActive_.load(std::memory_order_relaxed);
    std::uint8_t next = 0;
    do {
        next = static_cast<std::uint8_t>((active ? kActive : 0) | ((old & kActive) != 0 ? kPrevious : 0));
    } while (!gameplayActive_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

bool GameplayController::PreviousGameplayActiveValue() noexcept {
    return (gameplayActive_.load(std::memory_order_acquire) & kPrevious) != 0;
}

void GameplayController::RestorePreviousGameplayActive() noexcept {
    std::uint8_t old = gameplayActive_.load(std::memory_order_relaxed);
    std::uint8_t next = 0;
    do {
        next = static_cast<std::uint8_t>(((old & kPrevious) != 0 ? kActive : 0) | ((old & kActive) != 0 ? kPrevious : 0));
    } while (!gameplayActive_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

void GameplayController::ResetGameplayActive() noexcept { gameplayActive_.store(0, std::memory_order_release); }

}  // namespace Code

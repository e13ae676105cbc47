#pragma once

namespace AbTest {

// Names of the game's rewarded placements with show sequences.
struct AdsPlacements {
    static constexpr const char* RESULTCOINS = "ResultCoins";
    static constexpr const char* RESULTSTARS = "ResultStars";
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* BUBBLE = "Bubble";
    static constexpr const char* LOTTERY = "Lottery";
};

}  // namespace AbTest

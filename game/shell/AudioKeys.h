/*
 * Gives the game's sounds compile-time names, so that a mistyped constant fails to build while a
 * mistyped string would not. The constants are grouped in nested structs that hold no state, and
 * All lists them at run time as pairs of group and key. The string is what identifies a sound; the
 * constant's name is free to differ from it.
 */
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace Code {

// The sound catalogue's keys the game plays, by group (authored in the sound module's assets).
struct AudioKeys {
    // Several constants here share their spelling with their string, but that is no rule, so read
    // the string when matching a sound to the catalogue.
    struct UI {
        // The key is "ClickButtons", not the constant's name.
        static constexpr const char* Click = "ClickButtons";
        static constexpr const char* UnlockedNewObject = "UnlockedNewObject";
        static constexpr const char* Win = "Win";
        static constexpr const char* Applause = "Applause";
        static constexpr const char* ChestOpen = "ChestOpen";
        static constexpr const char* Coins = "Coins";
        static constexpr const char* DessertUnlock = "DessertUnlock";
        static constexpr const char* PopupCloud = "PopupCloud";
        static constexpr const char* Star01 = "Star01";
        static constexpr const char* Star02 = "Star02";
        static constexpr const char* Star03 = "Star03";
        static constexpr const char* UpgradeDevice = "UpgradeDevice";
        // The digit is in the constant's name alone; the key is plain "Unlocked" and is distinct
        // from "UnlockedNewObject".
        static constexpr const char* Unlocked2 = "Unlocked";
        // The spelling is part of the key. Changing the string without the matching catalogue
        // entry would make it name a different key.
        static constexpr const char* ShopRespanwObjects = "ShopRespanwObjects";
        static constexpr const char* ConfettiDrop = "ConfettiDrop";
        static constexpr const char* BarUpgrade = "BarUpgrade";
        static constexpr const char* Whoosh = "Whoosh";
        static constexpr const char* StarMini1 = "StarMini1";
        static constexpr const char* StarMini2 = "StarMini2";
        static constexpr const char* StarMini3 = "StarMini3";
        static constexpr const char* CardsDisappear = "CardsDisappear";
        static constexpr const char* CardsFlip = "CardsFlip";
        static constexpr const char* CardsRespawn = "CardsRespawn";
        static constexpr const char* CardsShuffle = "CardsShuffle";
        static constexpr const char* CardsWin = "CardsWin";
    };
    struct Gameplay {
        static constexpr const char* CreamLoop = "CreamLoop";
        // The key is longer than the constant: "FireworksLevelComplete".
        static constexpr const char* Fireworks = "FireworksLevelComplete";
        static constexpr const char* Block = "Block";
        static constexpr const char* Box = "Box";
        static constexpr const char* BoxPlastic = "BoxPlastic";
        static constexpr const char* BoxGold = "BoxGold";
        static constexpr const char* BoxBurger = "BoxBurger";
        static constexpr const char* KeyCollect = "KeyCollect";
        static constexpr const char* BreakStick = "BreakStick";
        static constexpr const char* FeverMode_intrigue = "FeverMode_intrigue";
        static constexpr const char* FeverMode_on = "FeverMode_on";
        static constexpr const char* FeverMode_off = "FeverMode_off";
        // The combo keys contain spaces and a small x, unlike the other keys of this group, so
        // they cannot be formed from the constant's name. The multipliers run from x2 to x5, with
        // a separate key for failure.
        static constexpr const char* ComboBonusX2 = "Core Game Combo x2";
        static constexpr const char* ComboBonusX3 = "Core Game Combo x3";
        static constexpr const char* ComboBonusX4 = "Core Game Combo x4";
        static constexpr const char* ComboBonusX5 = "Core Game Combo x5";
        static constexpr const char* ComboBonusFailure = "Core Game Combo Failure";
    };
    struct Music {
        // Both music keys differ from their constants, and their endings follow no common pattern:
        // "music01" and "musicIngame".
        static constexpr const char* MusicMetagame = "music01";
        static constexpr const char* MusicGameplay = "musicIngame";
    };

    // Every key with its group's name ("UI", "Gameplay", "Music"), in the order above.
    static const std::vector<std::pair<std::string_view, std::string_view>>& All();
};

}  // namespace Code

/*
 * Builds the flat list of sound keys, pairing each with its group's name, for code that needs to
 * walk over them without naming the constants.
 */
#include "game/shell/AudioKeys.h"

namespace Code {

// The list is built on the first call and shared by later ones, so the reference stays good until
// program exit. The views point at string literals and own no memory. Nothing links this list to
// the header's constants: a key added there is missing here until it gets its own row. The group
// name is also written by hand, so a row such as "Gameplay" with CreamLoop must name the right
// group itself.
const std::vector<std::pair<std::string_view, std::string_view>>& AudioKeys::All() {
    static const std::vector<std::pair<std::string_view, std::string_view>> all = {
        {"UI", UI::Click},
        {"UI", UI::UnlockedNewObject},
        {"UI", UI::Win},
        {"UI", UI::Applause},
        {"UI", UI::ChestOpen},
        {"UI", UI::Coins},
        {"UI", UI::DessertUnlock},
        {"UI", UI::PopupCloud},
        {"UI", UI::Star01},
        {"UI", UI::Star02},
        {"UI", UI::Star03},
        {"UI", UI::UpgradeDevice},
        {"UI", UI::Unlocked2},
        {"UI", UI::ShopRespanwObjects},
        {"UI", UI::ConfettiDrop},
        {"UI", UI::BarUpgrade},
        {"UI", UI::Whoosh},
        {"UI", UI::StarMini1},
        {"UI", UI::StarMini2},
        {"UI", UI::StarMini3},
        {"UI", UI::CardsDisappear},
        {"UI", UI::CardsFlip},
        {"UI", UI::CardsRespawn},
        {"UI", UI::CardsShuffle},
        {"UI", UI::CardsWin},
        {"Gameplay", Gameplay::CreamLoop},
        {"Gameplay", Gameplay::Fireworks},
        {"Gameplay", Gameplay::Block},
        {"Gameplay", Gameplay::Box},
        {"Gameplay", Gameplay::BoxPlastic},
        {"Gameplay", Gameplay::BoxGold},
        {"Gameplay", Gameplay::BoxBurger},
        {"Gameplay", Gameplay::KeyCollect},
        {"Gameplay", Gameplay::BreakStick},
        {"Gameplay", Gameplay::FeverMode_intrigue},
        {"Gameplay", Gameplay::FeverMode_on},
        {"Gameplay", Gameplay::FeverMode_off},
        {"Gameplay", Gameplay::ComboBonusX2},
        {"Gameplay", Gameplay::ComboBonusX3},
        {"Gameplay", Gameplay::ComboBonusX4},
        {"Gameplay", Gameplay::ComboBonusX5},
        {"Gameplay", Gameplay::ComboBonusFailure},
        {"Music", Music::MusicMetagame},
        {"Music", Music::MusicGameplay},
    };
    return all;
}

}  // namespace Code

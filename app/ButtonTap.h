#pragma once

#include <string>

namespace App {

// A tap on a button named by its game object, as a script's tap line asks. While a box is open it
// covers the screen, so the newest open box's buttons are looked at alone; else the current
// screen's: the gameplay screen in a level, the metagame screen otherwise (the options panel among
// its children). Of the buttons with the name, the first that takes a tap is pressed as a click
// would press it; a hidden or non-interactable one is told, not pressed. Main thread.
struct ButtonTap {
    enum class Result { Tapped, NoButton, Hidden, NotInteractable };

    Result result = Result::NoButton;
    // "the box ShopBox(Clone)", "the metagame screen", or "" when neither a box nor a screen shows.
    std::string where;

    static ButtonTap Tap(const std::string& name);
    // Why a tap did not press: "no button 'X' on the metagame screen", "'X' on the box
    // ShopBox(Clone) is hidden: not tapped", ...; "" for a tap that pressed.
    std::string Describe(const std::string& name) const;
};

}  // namespace App

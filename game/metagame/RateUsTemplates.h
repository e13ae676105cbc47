#pragma once

namespace Code {

// Registers the rate-us templates: "UI/Boxes/RateUsBox", the box (a popup) that hosts the prompt
// under its root, and "Prefabs/RateUsPopup", the prompt: a title, five star buttons each with its
// bounce animator and filled star, the rate button with its disabled look, and a close button.
// Called with the shell's other templates. Main thread only.
class RateUsTemplates {
public:
    static constexpr const char* kRateUsBox = "UI/Boxes/RateUsBox";

    static void Register();
};

}  // namespace Code

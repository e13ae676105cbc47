#pragma once

#include "game/shell/Storable.h"

namespace Code {

// The persisted gameplay options, each bound to its preferences key: made once by the
// environment and kept as its Rules. Main thread only.
class GameplayRules {
public:
    // Binds every option to its key with its default, in the order below.
    GameplayRules();

    StorableString CreamSkin;             // "CreamSkin" = "WhiteStar": the current cream skin
    StorableString CameraView;            // "CameraView" = "0": the chosen camera variant
    StorableString CreamForm;             // "CreamForm" = "Straight"
    StorableInt ScorePerTickNormalGame;   // "ScorePerTickNormalGame" = 1
    StorableInt ScorePerTickFastGame;     // "ScorePerTickFastGame" = 3
    StorableBool FastGame;                // "FastGame" = false
    StorableBool FeverNumbers;            // "FeverNumbers" = true: fever captions shown
    StorableBool Keys;                    // "Keys" = true
    StorableBool Effects;                 // "Effects" = true: decorative effects shown
};

}  // namespace Code

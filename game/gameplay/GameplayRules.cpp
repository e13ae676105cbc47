/*
 * Binds the nine saved gameplay options to their preference keys and defaults; a key renamed here
 * no longer finds the value stored under it.
 */
#include "game/gameplay/GameplayRules.h"

namespace Code {

GameplayRules::GameplayRules()
    : CreamSkin("CreamSkin", "WhiteStar"),
      CameraView("CameraView", "0"),
      CreamForm("CreamForm", "Straight"),
      ScorePerTickNormalGame("ScorePerTickNormalGame", 1),
      ScorePerTickFastGame("ScorePerTickFastGame", 3),
      FastGame("FastGame", false),
      FeverNumbers("FeverNumbers", true),
      Keys("Keys", true),
      Effects("Effects", true) {}

}  // namespace Code

#pragma once

#include "game/shell/UIOverlayBackground.h"

namespace Code {

// An overlay mask whose look comes from its template: its image keeps the colour it was made
// with, and only its input blocking follows the requests. Main thread only.
class UIOverlayBlured : public UIOverlayBackground {};

}  // namespace Code

#pragma once

#include "game/shell/UIOverlayBackground.h"

namespace Code {

// An overlay mask that paints its image with its current colour. Main thread only.
class UIOverlayColorized : public UIOverlayBackground {
protected:
    void OnColorChanged() override;
};

}  // namespace Code

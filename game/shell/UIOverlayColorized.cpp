/*
 * Copies each new current colour to the image, when one is bound.
 */
#include "game/shell/UIOverlayColorized.h"

#include "engine/ui/Image.h"

namespace Code {

void UIOverlayColorized::OnColorChanged() {
    UIOverlayBackground::OnColorChanged();
    if (ownImage) ownImage->SetColor(currentColor_);
}

}  // namespace Code

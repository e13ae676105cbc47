/*
 * Sets the icon's sprite and the fill's colour independently, so when one image is missing the
 * other is still set.
 */
#include "game/shell/ProgressBarController.h"

#include <utility>

#include "engine/ui/Image.h"

namespace Code {

void ProgressBarController::InitProgressBar(std::shared_ptr<Engine::Sprite> levelIcon,
                                            Engine::Color progressFillingColor) {
    if (Engine::Image* i = icon.Get()) i->sprite = std::move(levelIcon);
    if (Engine::Image* f = fill.Get()) f->SetColor(progressFillingColor);
}

}  // namespace Code

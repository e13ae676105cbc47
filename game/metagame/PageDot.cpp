/*
 * Keeps a dot's sprite in step with its state, which is recorded even without an icon.
 */
#include "game/metagame/PageDot.h"

#include "engine/ui/Image.h"

namespace Code {

void PageDot::State(PageDotState state) {
    if (state == currentState) return;
    currentState = state;
    if (icon) icon->sprite = (state == PageDotState::Active ? activeStateIcon : inactiveStateIcon).Get();
}

}  // namespace Code

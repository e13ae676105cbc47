/*
 * Starts the chest's opening animation, or does nothing without an animator.
 */
#include "game/metagame/Safe.h"

#include "engine/render/Animator.h"

namespace Code {

void Safe::Open() {
    if (chestAnimator) chestAnimator->SetTrigger("Open");
}

}  // namespace Code

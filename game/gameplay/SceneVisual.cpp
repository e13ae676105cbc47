#include "game/gameplay/SceneVisual.h"

namespace Code {

void SceneVisual::UpdateBackSize() {}

}  // namespace Code

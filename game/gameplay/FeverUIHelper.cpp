#include "game/gameplay/FeverUIHelper.h"

#include "game/shell/CurveAnimatedScale.h"

namespace Code {

void FeverUIHelper::PlayStart() {}
void FeverUIHelper::PlayFinish(int, bool, System::Action<> onFinish) {
    if (onFinish) onFinish();
}
void FeverUIHelper::OnStart() { Component::OnStart(); }

}  // namespace Code

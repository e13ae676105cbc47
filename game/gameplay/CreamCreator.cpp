#include "game/gameplay/CreamCreator.h"

namespace Code {

void CreamCreator::UpdateSelf(const Engine::Vector3&, float) {}

}  // namespace Code

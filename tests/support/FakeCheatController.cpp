/*
 * Reports the CheatController static type, whatever the test has set.
 */
#include "tests/support/FakeCheatController.h"

namespace Testing {

Tarv::StaticType FakeCheatController::StaticType() const { return Tarv::StaticType::CheatController; }

}  // namespace Testing

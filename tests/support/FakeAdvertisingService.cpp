/*
 * Counts each initialization before raising Success, so handlers already see the new count.
 */
#include "tests/support/FakeAdvertisingService.h"

namespace Testing {

void FakeAdvertisingService::Initialize() {
    ++initializeCount_;
    onServiceInitialized_.Raise(this, Status::Success);
}

}  // namespace Testing

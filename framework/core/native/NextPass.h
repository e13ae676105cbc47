#pragma once

#include "runtime/Delegate.h"

namespace Modules::General::Detail {

// Runs the action on the main thread in the next scheduler pass, as a one-shot task of delay 0
// on scaled time owned by the scheduler itself; before any scheduler exists, through the
// main-thread queue. Safe from any thread (the native library's Java thread included).
void PostToNextPass(System::Action<> action);

}  // namespace Modules::General::Detail

#pragma once

#include "runtime/Delegate.h"

namespace Code {

// What the metagame screen does with the piggy bank when it starts: the periodic gift when the
// activity checker allows it, else the piggy box when the bank is full. The host calls it until
// that screen exists. Main thread only.
namespace PiggyShortcut {

enum class Opened { None, Gift, PiggyBox };

// Opens the box that is due; `onHide` runs once when it has closed (at once when none was due or
// its template is missing).
Opened Open(System::Action<> onHide);

}  // namespace PiggyShortcut

}  // namespace Code

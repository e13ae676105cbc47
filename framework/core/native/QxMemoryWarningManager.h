#pragma once

#include "runtime/Delegate.h"

namespace Modules::General {

// Memory-warning handlers for the native side; any thread. MemoryWarningCallback is the entry
// point for a native warning; nothing hands it to the native library on this platform.
class QxMemoryWarningManager {
public:
    static void RegisterMemoryWarning(System::Action<> action);
    static void UnregisterMemoryWarning(const System::Action<>& action);
    static void Initialize();
    static bool IsInitialized();
    // Runs every registered action.
    static void MemoryWarningCallback();
};

}  // namespace Modules::General

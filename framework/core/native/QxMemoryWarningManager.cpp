/*
 * Keeps one process-wide event of memory-warning actions: registering and unregistering edit it
 * and also set the initialized flag, while MemoryWarningCallback raises it without consulting that
 * flag.
 */
#include "framework/core/native/QxMemoryWarningManager.h"

#include <atomic>

#include "runtime/Event.h"

namespace Modules::General {

namespace {
// Built on first use, so code running during static initialization can already register.
System::Event<>& OnMemoryWarning() {
    static System::Event<> event;
    return event;
}
std::atomic<bool> initialized{false};
}  // namespace

void QxMemoryWarningManager::RegisterMemoryWarning(System::Action<> action) {
    Initialize();
    OnMemoryWarning().Add(std::move(action));
}

void QxMemoryWarningManager::UnregisterMemoryWarning(const System::Action<>& action) {
    Initialize();
    OnMemoryWarning().Remove(action);
}

void QxMemoryWarningManager::Initialize() { initialized = true; }

bool QxMemoryWarningManager::IsInitialized() { return initialized; }

void QxMemoryWarningManager::MemoryWarningCallback() { OnMemoryWarning().Raise(); }

}  // namespace Modules::General

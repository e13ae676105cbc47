/*
 * Hands posted work on to the main thread, holding no state itself.
 */
#include "framework/periphery/http/SynchronizationContext.h"

#include <utility>

#include "runtime/MainThread.h"

namespace Http {

void SynchronizationContext::Post(std::function<void()> work) const {
    System::MainThread::Post(std::move(work));
}

}  // namespace Http

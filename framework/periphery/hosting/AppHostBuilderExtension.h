#pragma once

#include <memory>

#include "framework/periphery/hosting/IAppHostBuilder.h"
#include "runtime/Task.h"

// Building and running a host in one call, with its failure logged. Main thread.
namespace Modules::Atrium::Hosting {

// Build, then RunAsync, then ApplyEngineExceptionLogger on the run.
System::Task<> BuildAndRunAsync(IAppHostBuilder& builder);
// AddAppLifecycleHandler(handler) first, then as above.
System::Task<> BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppLifecycleHandler> handler);

// A continuation of `task` on the calling (main) thread: it logs "Thread Id = {0}" with the
// managed id of its thread and, when the task faulted, the task's error. Answers the continuation.
System::Task<> ApplyEngineExceptionLogger(const System::Task<>& task);

}  // namespace Modules::Atrium::Hosting

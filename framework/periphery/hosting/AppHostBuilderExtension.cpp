/*
 * Starts a host's run and attaches logging to the task it returns. Build is called directly, so an
 * exception thrown there goes to the caller and is not logged here.
 */
#include "framework/periphery/hosting/AppHostBuilderExtension.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "runtime/ThreadId.h"

namespace Modules::Atrium::Hosting {

System::Task<> BuildAndRunAsync(IAppHostBuilder& builder) {
    return ApplyEngineExceptionLogger(builder.Build()->RunAsync());
}

System::Task<> BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppLifecycleHandler> handler) {
    builder.AddAppLifecycleHandler(std::move(handler));
    return BuildAndRunAsync(builder);
}

System::Task<> ApplyEngineExceptionLogger(const System::Task<>& task) {
    return task.ContinueWith([](const System::Task<>& ended) {
        // The thread id is logged however the run ended; the exception only after a fault.
        Engine::Debug::Log(fmt::format("Thread Id = {0}", System::CurrentManagedThreadId()));
        if (ended.IsFaulted()) Engine::Debug::LogException(ended.Exception());
    });
}

}  // namespace Modules::Atrium::Hosting

/*
 * Keeps the process-wide active host in one slot guarded by a mutex. Attach and detach change the
 * slot under the lock, and Instance copies the shared pointer under it, so a reader's host stays
 * alive even if it is detached right afterwards.
 */
#include "framework/periphery/hosting/AppHost.h"

#include <mutex>
#include <utility>

#include "engine/Debug.h"
#include "framework/periphery/hosting/CommonAppHostBuilder.h"
#include "framework/periphery/storage/StorageServicePluginExtension.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Hosting {
namespace {

struct ActiveHost {
    std::mutex mutex;
    std::shared_ptr<IAppHost> host;
};

// A function-local static is built on first use, and the language makes that safe across threads.
ActiveHost& Active() {
    static ActiveHost active;
    return active;
}

}  // namespace

std::shared_ptr<IAppHost> AppHost::Instance() {
    ActiveHost& active = Active();
    std::lock_guard lock(active.mutex);
    return active.host;
}

void AppHost::AttachAppHost(const std::shared_ptr<IAppHost>& host) {
    std::shared_ptr<IAppHost> previous;  // released after the lock
    {
        ActiveHost& active = Active();
        std::lock_guard lock(active.mutex);
        if (active.host == host) return;
        // Only a null `host` gets past this check while another one is active, so a host is never
        // replaced directly.
        if (host && active.host)
            throw System::InvalidOperationException("Another application host is already active.");
        previous = std::exchange(active.host, host);
    }
}

void AppHost::DetachAppHost(const std::shared_ptr<IAppHost>& host) {
    // Declared outside the locked block so that a host's destructor, if this was the last
    // reference, runs with the mutex free.
    std::shared_ptr<IAppHost> previous;
    {
        ActiveHost& active = Active();
        std::lock_guard lock(active.mutex);
        // A null `host` matches an empty slot, so that call returns without the warning.
        if (active.host == host) {
            previous = std::move(active.host);
            active.host = nullptr;
            return;
        }
    }
    Engine::Debug::LogWarning("Failed to detach application host because it is not attached.");
}

std::shared_ptr<IAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_shared<CommonAppHostBuilder>();
    Storage::AddStorageService(*builder);
    return builder;
}

}  // namespace Modules::Atrium::Hosting

/*
 * Keeps the process-wide table that turns opaque handle numbers back into live callback wrappers.
 * ToIntPtr stores a shared pointer under a new number, Take looks it up for FromIntPtr, and
 * Dispose or a transient Take removes it. One mutex guards both the table and each wrapper's
 * handle_, which is nonzero only while its entry exists.
 */
#include "framework/core/utilities/CallbackWrapper.h"

#include <mutex>
#include <unordered_map>

#include "engine/Debug.h"

namespace Modules::Atrium::InteropServices::PInvoke {

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::intptr_t, std::shared_ptr<CallbackWrapper>> targets;
    // Starts at 1 because 0 means no handle, and only grows, so a stale number does not find a
    // newer wrapper.
    std::intptr_t next = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

std::intptr_t CallbackWrapper::ToIntPtr() {
    auto self = shared_from_this();
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (handle_ == 0) {
        handle_ = table.next++;
        table.targets.emplace(handle_, std::move(self));
    }
    return handle_;
}

void CallbackWrapper::Dispose() {
    // Declared before the lock guard, hence destroyed after it: a wrapper destructor that
    // re-entered the table would deadlock on the held mutex.
    std::shared_ptr<CallbackWrapper> released;  // freed after the lock
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (handle_ == 0) return;
    if (auto found = table.targets.find(handle_); found != table.targets.end()) {
        released = std::move(found->second);
        table.targets.erase(found);
    }
    handle_ = 0;
}

std::shared_ptr<CallbackWrapper> CallbackWrapper::Take(std::intptr_t ptr, bool (*isKind)(const CallbackWrapper&)) {
    if (ptr == 0) return nullptr;
    auto& table = Table();
    std::shared_ptr<CallbackWrapper> target;
    {
        std::lock_guard lock(table.mutex);
        auto found = table.targets.find(ptr);
        if (found == table.targets.end()) return nullptr;
        // The kind is tested before the transient release, so a mismatched call does not use up
        // the handle.
        if (!isKind(*found->second)) {
            target = nullptr;
        } else {
            target = found->second;
            if (target->IsTransient()) {
                target->handle_ = 0;
                table.targets.erase(found);
            }
            return target;
        }
    }
    Engine::Debug::LogError("Native callback dropped: the handle belongs to a callback of another kind");
    return nullptr;
}

std::size_t CallbackWrapper::AllocatedHandleCount() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return table.targets.size();
}

}  // namespace Modules::Atrium::InteropServices::PInvoke

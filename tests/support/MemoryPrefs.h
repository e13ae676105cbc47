#pragma once

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"

namespace Testing {

// Installs a fresh in-memory preferences store for the life of the object, then puts the store
// that was installed before back. The store counts reads, writes, deletions and saves.
class ScopedMemoryPrefs {
public:
    explicit ScopedMemoryPrefs(Engine::MemoryPrefsStore::Values initial = {});
    ~ScopedMemoryPrefs();
    ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
    ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

    Engine::MemoryPrefsStore& Store() const { return *store_; }
    Engine::MemoryPrefsStore* operator->() const { return store_.get(); }

private:
    std::shared_ptr<Engine::MemoryPrefsStore> store_;
    std::shared_ptr<Engine::IPrefsStore> previous_;
};

}  // namespace Testing

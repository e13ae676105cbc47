/*
 * Swaps the installed preferences store for an in-memory one and reinstalls the earlier store on
 * destruction, so nested scopes must end in reverse order.
 */
#include "tests/support/MemoryPrefs.h"

#include <utility>

#include "engine/prefs/Prefs.h"

namespace Testing {

ScopedMemoryPrefs::ScopedMemoryPrefs(Engine::MemoryPrefsStore::Values initial)
    : store_(std::make_shared<Engine::MemoryPrefsStore>(std::move(initial))), previous_(Engine::Prefs::Store()) {
    Engine::Prefs::Install(store_);
}

ScopedMemoryPrefs::~ScopedMemoryPrefs() { Engine::Prefs::Install(previous_); }

}  // namespace Testing

/*
 * Serves preferences from a live map, counts the calls, and copies the live map into a second one
 * at Save, which is what Saved reports.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace Engine {

// values_ is declared before saved_, so it copies initial before the move empties it; both maps
// start equal.
MemoryPrefsStore::MemoryPrefsStore(Values initial) : values_(initial), saved_(std::move(initial)) {}

std::optional<PrefsValue> MemoryPrefsStore::Get(std::string_view key) {
    ++reads_;
    return values_.Get(key);
}

void MemoryPrefsStore::Set(std::string_view key, PrefsValue value) {
    ++writes_;
    values_.Set(key, std::move(value));
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
    ++reads_;
    return values_.HasKey(key);
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    ++deletes_;
    values_.DeleteKey(key);
}

void MemoryPrefsStore::DeleteAll() {
    ++deletes_;
    values_.DeleteAll();
}

bool MemoryPrefsStore::Save() {
    ++saves_;
    // The lock spans both Snapshot and Replace; locking Replace alone would let an older snapshot
    // land last.
    std::lock_guard lock(saveMutex_);
    saved_.Replace(values_.Snapshot());
    return true;
}

void MemoryPrefsStore::ResetCounts() {
    reads_ = 0;
    writes_ = 0;
    deletes_ = 0;
    saves_ = 0;
}

MemoryPrefsStore::Values MemoryPrefsStore::Current() const { return values_.Snapshot(); }

MemoryPrefsStore::Values MemoryPrefsStore::Saved() const { return saved_.Snapshot(); }

}  // namespace Engine

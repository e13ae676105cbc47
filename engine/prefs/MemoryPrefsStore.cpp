#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace Engine {

MemoryPrefsStore::MemoryPrefsStore(Values initial) : values_(std::move(initial)), saved_(values_) {}

std::optional<PrefsValue> MemoryPrefsStore::Get(std::string_view key) {
    ++reads_;
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefsValue value) {
    ++writes_;
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
    ++reads_;
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    ++deletes_;
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPrefsStore::DeleteAll() {
    ++deletes_;
    std::lock_guard lock(mutex_);
    values_.clear();
}

bool MemoryPrefsStore::Save() {
    ++saves_;
    std::lock_guard lock(mutex_);
    saved_ = values_;
    return true;
}

void MemoryPrefsStore::ResetCounts() {
    reads_ = 0;
    writes_ = 0;
    deletes_ = 0;
    saves_ = 0;
}

MemoryPrefsStore::Values MemoryPrefsStore::Current() const {
    std::lock_guard lock(mutex_);
    return values_;
}

MemoryPrefsStore::Values MemoryPrefsStore::Saved() const {
    std::lock_guard lock(mutex_);
    return saved_;
}

}  // namespace Engine

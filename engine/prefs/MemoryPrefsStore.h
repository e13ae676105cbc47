#pragma once

#include <atomic>
#include <mutex>

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/LockedPrefsMap.h"

namespace Engine {

// In-memory preferences store. It is the store in use until the host installs the file store,
// and the one tests install: it counts reads, writes, deletions and saves, and keeps a copy of
// what the last Save made durable.
class MemoryPrefsStore : public IPrefsStore {
public:
    using Values = LockedPrefsMap::Values;

    MemoryPrefsStore() = default;
    explicit MemoryPrefsStore(Values initial);

    std::optional<PrefsValue> Get(std::string_view key) override;
    void Set(std::string_view key, PrefsValue value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    // Get and HasKey calls.
    int ReadCount() const { return reads_.load(); }
    // Set calls.
    int WriteCount() const { return writes_.load(); }
    // DeleteKey and DeleteAll calls.
    int DeleteCount() const { return deletes_.load(); }
    int SaveCount() const { return saves_.load(); }
    void ResetCounts();

    // The live contents, and the contents as of the last Save.
    Values Current() const;
    Values Saved() const;

private:
    LockedPrefsMap values_;
    LockedPrefsMap saved_;
    // Orders saves: a later snapshot is never replaced by an earlier one.
    std::mutex saveMutex_;
    std::atomic<int> reads_{0};
    std::atomic<int> writes_{0};
    std::atomic<int> deletes_{0};
    std::atomic<int> saves_{0};
};

}  // namespace Engine

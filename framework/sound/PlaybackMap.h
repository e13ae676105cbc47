#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

#include "framework/sound/IAudioSourceWrapper.h"
#include "framework/sound/PlaybackGuidHash.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// Playbacks of a sound pool by Guid, walked in the order they were filed; lookups, inserts and
// removals take constant time.
class PlaybackMap {
public:
    using Entry = std::pair<System::Guid, IAudioSourceWrapper*>;

    // Null when the Guid is not filed.
    IAudioSourceWrapper* Find(const System::Guid& guid) const;
    // Files the playback (refiling a Guid replaces its source and keeps its place).
    void Insert(const System::Guid& guid, IAudioSourceWrapper* source);
    bool Erase(const System::Guid& guid);
    // Unfiles the playback and answers its source; null when it was not filed.
    IAudioSourceWrapper* Take(const System::Guid& guid);
    void Clear();
    std::size_t size() const noexcept { return index_.size(); }
    bool empty() const noexcept { return index_.empty(); }
    std::list<Entry>::const_iterator begin() const noexcept { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const noexcept { return entries_.end(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<System::Guid, std::list<Entry>::iterator, PlaybackGuidHash> index_;
};

}  // namespace Modules::Sound

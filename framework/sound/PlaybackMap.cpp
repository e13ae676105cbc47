/*
 * Keeps playbacks in a list in filing order, with a hash index from Guid to list node, so every
 * insertion or removal must change both. The index can store list iterators because std::list
 * keeps them valid while other nodes come and go.
 */
#include "framework/sound/PlaybackMap.h"

namespace Modules::Sound {

IAudioSourceWrapper* PlaybackMap::Find(const System::Guid& guid) const {
    auto it = index_.find(guid);
    return it == index_.end() ? nullptr : it->second->second;
}

void PlaybackMap::Insert(const System::Guid& guid, IAudioSourceWrapper* source) {
    auto it = index_.find(guid);
    if (it != index_.end()) {
        it->second->second = source;
        return;
    }
    entries_.emplace_back(guid, source);
    index_.emplace(guid, std::prev(entries_.end()));
}

bool PlaybackMap::Erase(const System::Guid& guid) {
    return Take(guid) != nullptr;
}

IAudioSourceWrapper* PlaybackMap::Take(const System::Guid& guid) {
    auto it = index_.find(guid);
    if (it == index_.end()) return nullptr;
    // Read before the erase below destroys the node that holds it.
    IAudioSourceWrapper* source = it->second->second;
    entries_.erase(it->second);
    index_.erase(it);
    return source;
}

void PlaybackMap::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Modules::Sound

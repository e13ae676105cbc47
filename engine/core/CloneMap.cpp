/*
 * Tracks which copy belongs to which original while a hierarchy is cloned, then repoints the noted
 * handles. Maps form a per-thread stack through outer_, with copyInProgress at the top.
 */
#include "engine/core/CloneMap.h"

#include <typeinfo>

#include "engine/Debug.h"

namespace Engine {

namespace Detail {

constinit thread_local CloneMap* copyInProgress = nullptr;

void NoteHandle(void* handle, HandleRemap remap) {
    CloneMap* map = copyInProgress;
    if (map && map->recording_) map->handles_[handle] = remap;
}

void ForgetHandle(void* handle) noexcept {
    // Outer maps are searched too, since a handle may die during a nested copy; a leftover entry
    // would later be remapped through a dangling pointer.
    for (CloneMap* map = copyInProgress; map; map = map->outer_) map->handles_.erase(handle);
}

MappedHandle MapHandle(const CloneMap& map, Object* original, const void* address) noexcept {
    Object* copy = map.Find(original);
    if (!copy || !copy->IsAlive()) return {nullptr, nullptr};
    // The offset below holds only for equal dynamic types: a part 16 bytes into the original is 16
    // bytes into the copy.
    if (typeid(*copy) != typeid(*original)) {
        Debug::LogError("The copy of '" + original->name() + "' is of another kind; a handle to it keeps the original.");
        return {nullptr, nullptr};
    }
    // The same part of an object of the same kind lies at the same distance from its start.
    auto offset = static_cast<const char*>(address) - reinterpret_cast<const char*>(original);
    return {SlotOf(copy), reinterpret_cast<char*>(copy) + offset};
}

}  // namespace Detail

CloneMap::CloneMap() : outer_(Detail::copyInProgress), installed_(true) { Detail::copyInProgress = this; }

CloneMap::~CloneMap() { Uninstall(); }

void CloneMap::Uninstall() noexcept {
    if (!installed_) return;
    installed_ = false;
    recording_ = false;
    if (Detail::copyInProgress == this) Detail::copyInProgress = outer_;
}

Object* CloneMap::Find(const Object* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
}

void CloneMap::RemapHandles() {
    // Taken out and uninstalled first, so handles made or dropped while remapping can't alter the
    // table being walked.
    std::unordered_map<void*, Detail::HandleRemap> handles = std::move(handles_);
    handles_.clear();
    Uninstall();
    for (const auto& [handle, remap] : handles) remap(handle, *this);
}

}  // namespace Engine

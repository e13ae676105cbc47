#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class Object;
class CloneMap;

namespace Detail {

// Shared between an engine object and the handles to it. `object` turns null the moment the
// object is destroyed; the slot itself lives until the last handle lets go.
struct ObjectSlot {
    std::atomic<Object*> object;
    std::atomic<std::uint32_t> refs;
};

inline void Retain(ObjectSlot* slot) noexcept {
    if (slot) slot->refs.fetch_add(1, std::memory_order_relaxed);
}

inline void Release(ObjectSlot* slot) noexcept {
    if (slot && slot->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete slot;
}

ObjectSlot* SlotOf(const Object* object) noexcept;
[[noreturn]] void ThrowDestroyed();

// Handles made while Instantiate copies components are noted in the copy's CloneMap, which
// points them at the copies once the whole hierarchy exists (see CloneMap.h). Set only inside
// Instantiate, on the thread that runs it.
using HandleRemap = void (*)(void* handle, const CloneMap& map);
extern constinit thread_local CloneMap* copyInProgress;
void NoteHandle(void* handle, HandleRemap remap);
void ForgetHandle(void* handle) noexcept;
// Where `address` (a part of `original`) lies in the copy of `original`: the copy's slot and the
// same part of it, or a null slot when `original` is not part of the copy.
struct MappedHandle {
    ObjectSlot* slot;
    void* address;
};
MappedHandle MapHandle(const CloneMap& map, Object* original, const void* address) noexcept;

}  // namespace Detail

// A weak handle to an engine object. It tests false once the object is destroyed (at once, not
// at the end of the frame), so a destroyed object counts as none. Keep engine objects only as
// Refs; raw pointers are for use within one call. A component's Refs, wherever they sit in it
// (members, containers, captured in callables), are pointed into the copy's own hierarchy by
// Instantiate; Refs to objects outside the copied hierarchy keep their object.
template <class T>
class Ref {
public:
    Ref() noexcept { NoteIfCopying(); }
    Ref(std::nullptr_t) noexcept { NoteIfCopying(); }
    // A destroyed or null object gives an empty handle.
    Ref(T* object) noexcept {
        NoteIfCopying();
        if (object) {
            Detail::ObjectSlot* slot = Detail::SlotOf(object);
            if (slot->object.load(std::memory_order_relaxed)) {
                slot_ = slot;
                ptr_ = object;
                Detail::Retain(slot_);
            }
        }
    }
    Ref(const Ref& other) noexcept : slot_(other.slot_), ptr_(other.ptr_) {
        NoteIfCopying();
        Detail::Retain(slot_);
    }
    Ref(Ref&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr)) {
        NoteIfCopying();
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}
    ~Ref() {
        if (Detail::copyInProgress) [[unlikely]]
            Detail::ForgetHandle(this);
        Detail::Release(slot_);
    }

    Ref& operator=(const Ref& other) noexcept {
        Ref copy(other);
        Swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Ref empty;
        Swap(empty);
        return *this;
    }

    // The object, or nullptr once it is destroyed.
    T* Get() const noexcept {
        return slot_ && slot_->object.load(std::memory_order_relaxed) ? ptr_ : nullptr;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsAlive() const noexcept { return Get() != nullptr; }

    // Access to a destroyed object throws NullReferenceException.
    T* operator->() const {
        T* p = Get();
        if (!p) Detail::ThrowDestroyed();
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Destroyed handles equal each other and nullptr, as a destroyed object counts as none.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
    bool operator==(const T* other) const noexcept { return Get() == other; }

    void Swap(Ref& other) noexcept {
        std::swap(slot_, other.slot_);
        std::swap(ptr_, other.ptr_);
    }

private:
    void NoteIfCopying() noexcept {
        if (Detail::copyInProgress) [[unlikely]]
            Detail::NoteHandle(this, &Remap);
    }
    static void Remap(void* handle, const CloneMap& map) {
        Ref& ref = *static_cast<Ref*>(handle);
        Object* original = ref.slot_ ? ref.slot_->object.load(std::memory_order_relaxed) : nullptr;
        if (!original) return;
        Detail::MappedHandle copy = Detail::MapHandle(map, original, static_cast<const void*>(ref.ptr_));
        if (!copy.slot) return;
        Detail::Retain(copy.slot);
        Detail::Release(std::exchange(ref.slot_, copy.slot));
        ref.ptr_ = static_cast<T*>(copy.address);
    }

    Detail::ObjectSlot* slot_ = nullptr;
    T* ptr_ = nullptr;
};

// Ref<T> to a live object whose static type is known.
template <class T>
Ref<T> MakeRef(T* object) noexcept {
    return Ref<T>(object);
}

}  // namespace Engine

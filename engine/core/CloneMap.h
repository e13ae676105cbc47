#pragma once

#include <unordered_map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

// The copy that Object::Instantiate is making of a live hierarchy: each original object with its
// copy, and the handles made while the components copied themselves. Used by Instantiate only,
// on the thread that runs it.
//
// The rule for copies: a copy points every handle it holds into its own hierarchy, and handles
// to objects outside the copied hierarchy keep pointing where they did. Components need no
// copying code of their own for that. A component copies itself with its copy constructor (a
// type that cannot be copy-constructed is refused by AddComponent); every Ref made while it
// does so, wherever it sits in the component (a member, a container, a callable's capture), is
// noted here, and once the whole hierarchy is copied, before any creation hook runs, each one
// that points at an original is pointed at that original's copy. Raw pointers are never
// repointed, which is one more reason to keep engine objects only as Refs.
class CloneMap {
public:
    // Notes the handles made from now on by Record until RemapHandles.
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Add(const Object* original, Object* copy) { copies_[original] = copy; }
    // The copy of `original`, or null when it lies outside the copied hierarchy.
    Object* Find(const Object* original) const;

    // Runs `copy` (a component copying itself), noting the handles it makes.
    template <class F>
    void Record(F&& copy) {
        bool was = recording_;
        recording_ = true;
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{recording_, was};
        std::forward<F>(copy)();
    }

    // Points every noted handle that holds an original at its copy, and stops noting.
    void RemapHandles();

private:
    friend void Detail::NoteHandle(void* handle, Detail::HandleRemap remap);
    friend void Detail::ForgetHandle(void* handle) noexcept;
    void Uninstall() noexcept;

    std::unordered_map<const Object*, Object*> copies_;
    std::unordered_map<void*, Detail::HandleRemap> handles_;
    CloneMap* outer_ = nullptr;
    bool installed_ = false;
    bool recording_ = false;
};

}  // namespace Engine

#pragma once

#include <mutex>
#include <utility>

#include "engine/core/Player.h"

namespace Kits {

// The values of a kit's state behind the mutex its calls and simulator lock; a reset puts the
// values back to their defaults under that mutex.
template <class Values>
struct LockedKitState : Values {
    using KitValues = Values;
    std::mutex mutex;
};

// The one shared state of a kit stand-in, made on first use and put back to T's defaults at
// every engine reset (Player::Reset). Callers keep to the kit's own threading rule.
template <class T>
class KitStateStore {
public:
    static T& Get() {
        static T* state = Make();
        return *state;
    }
    static void Reset() {
        if constexpr (requires { typename T::KitValues; }) {
            T& state = Get();
            std::lock_guard lock(state.mutex);
            static_cast<typename T::KitValues&>(state) = typename T::KitValues{};
        } else {
            T fresh;
            std::swap(Get(), fresh);
        }
    }

private:
    static T* Make() {
        Engine::Player::AddResetCallback([] { Reset(); });
        return new T();
    }
};

}  // namespace Kits

#pragma once

#include <utility>

#include "engine/core/Player.h"

namespace Kits {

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
        T fresh;
        std::swap(Get(), fresh);
    }

private:
    static T* Make() {
        Engine::Player::AddResetCallback([] { Reset(); });
        return new T();
    }
};

}  // namespace Kits

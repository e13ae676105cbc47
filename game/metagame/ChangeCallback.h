#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Code {

// The once-only rule of a wallet change's callback (coins, stars, keys, piggy bank). The inventory
// raises every change through Raise. While that event runs, the first counter that takes the
// callback owns it and runs it when it has shown the new value; a later counter gets none. When
// no counter took it during the event, Raise runs it at once and logs a warning, so a screen
// without a counter never waits and one with two never pays twice. A callback taken outside
// Raise (an event raised directly) stays with the counter that took it. Main thread only.
class ChangeCallback {
public:
    using WalletEvent = System::Event<int, Engine::Ref<Engine::Transform>, System::Action<>>;

    // Raises (amount, root, callback).
    static void Raise(const WalletEvent& event, int amount, Engine::Transform* root, System::Action<> callback);
    // The callback for the counter that asks first during its event; none for later ones.
    static System::Action<> Take(const System::Action<>& callback);
};

}  // namespace Code

/*
 * Keeps a stack of the changes being raised, so that a change's callback is handed to one counter
 * at most. Raise pushes an entry and raises the event; counters call Take from inside it, which
 * marks the entry. Back in Raise, an unmarked entry means the callback is run there.
 */
#include "game/metagame/ChangeCallback.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace Code {

namespace {

struct Open {
    System::Action<> callback;
    bool taken = false;
};

// The changes being raised, innermost last (a callback may raise another change).
std::vector<Open>& OpenChanges() {
    static std::vector<Open> open;
    return open;
}

}  // namespace

void ChangeCallback::Raise(const WalletEvent& event, int amount, Engine::Transform* root,
                           System::Action<> callback) {
    if (!callback) {
        event.Raise(amount, Engine::Ref<Engine::Transform>(root), {});
        return;
    }
    auto& open = OpenChanges();
    open.push_back({callback, false});
    // An index and not a reference is kept, because a nested Raise can make the vector grow and
    // move its entries.
    const std::size_t mine = open.size() - 1;
    try {
        event.Raise(amount, Engine::Ref<Engine::Transform>(root), callback);
    } catch (...) {
        // Without this a throwing listener would leave a stale entry that later Take calls could
        // match.
        open.resize(mine);
        throw;
    }
    const bool taken = open[mine].taken;
    open.resize(mine);
    if (taken) return;
    Engine::Debug::LogWarning("[Inventory] no counter took the callback of a change by " + std::to_string(amount) +
                              "; it runs at once");
    callback();
}

System::Action<> ChangeCallback::Take(const System::Action<>& callback) {
    if (!callback) return {};
    auto& open = OpenChanges();
    // The search runs from the innermost change outwards, so a nested change that reuses a
    // callback is matched first.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (it->callback != callback) continue;
        if (it->taken) return {};
        it->taken = true;
        return callback;
    }
    return callback;
}

}  // namespace Code

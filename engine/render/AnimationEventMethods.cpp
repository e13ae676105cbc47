/*
 * Keeps a process-wide table from component instance ID to that component's named handlers, and
 * delivers animation events through it. Register fills the table; Send looks up each component of
 * a game object and calls the matches. Entries whose component is gone are ignored by Has and Send
 * until Prune removes them. The table has no lock of its own.
 */
#include "engine/render/AnimationEventMethods.h"

#include <exception>
#include <map>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace Engine {

namespace {

struct Entry {
    Ref<Component> owner;
    std::map<std::string, AnimationEventMethods::Handler, std::less<>> methods;
};

using Table = std::unordered_map<int, Entry>;

// The table is allocated once and not deleted, so it outlasts static destruction. The reset
// callback that empties it is added in the same one-time step.
Table& Methods() {
    static Table* table = [] {
        auto* made = new Table();
        Player::AddResetCallback([made] { made->clear(); });
        return made;
    }();
    return *table;
}

void Prune(Table& table) {
    std::erase_if(table, [](const auto& item) { return !item.second.owner; });
}

}  // namespace

void AnimationEventMethods::Register(Component* owner, std::string name, Handler handler) {
    if (!owner || !owner->IsAlive() || !handler) return;
    Table& table = Methods();
    // Prunes when the size is a multiple of 64 above 64, so at 128, 192 and so on; other calls are
    // spared the full scan.
    if (table.size() > 64 && table.size() % 64 == 0) Prune(table);
    Entry& entry = table[owner->GetInstanceID()];
    entry.owner = owner;
    entry.methods[std::move(name)] = std::move(handler);
}

void AnimationEventMethods::Register(Component* owner, std::string name, std::function<void()> handler) {
    // Checked here because the wrapping lambda is never empty, so the other overload could not
    // notice an empty handler.
    if (!handler) return;
    Register(owner, std::move(name), Handler([call = std::move(handler)](const AnimationEvent&) { call(); }));
}

void AnimationEventMethods::Unregister(Component* owner, std::string_view name) {
    if (!owner) return;
    Table& table = Methods();
    auto it = table.find(owner->GetInstanceID());
    if (it == table.end()) return;
    auto method = it->second.methods.find(name);
    if (method != it->second.methods.end()) it->second.methods.erase(method);
}

bool AnimationEventMethods::Has(const Component* owner, std::string_view name) {
    if (!owner || !owner->IsAlive()) return false;
    Table& table = Methods();
    auto it = table.find(owner->GetInstanceID());
    return it != table.end() && it->second.owner && it->second.methods.count(name) != 0;
}

int AnimationEventMethods::Send(GameObject* target, const AnimationEvent& event) {
    if (!target || !target->IsAlive()) return 0;
    // Find the handlers first: a method may add or remove components.
    std::vector<std::pair<Ref<Component>, Handler>> calls;
    Table& table = Methods();
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAtIndex(i);
        auto it = table.find(c->GetInstanceID());
        if (it == table.end() || !it->second.owner) continue;
        auto method = it->second.methods.find(event.functionName);
        if (method != it->second.methods.end()) calls.emplace_back(Ref<Component>(c), method->second);
    }
    int called = 0;
    // These are copies of the handlers, so a handler may register or unregister while it runs. One
    // that an earlier handler unregistered during this Send is still called.
    for (auto& [owner, handler] : calls) {
        if (!owner) continue;
        // Counted before the call, so a handler that throws still counts; one whose component died
        // during this Send does not.
        ++called;
        try {
            handler(event);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return called;
}

}  // namespace Engine

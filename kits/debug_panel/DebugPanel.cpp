/*
 * Keeps a list of option containers and runs their operations by name, writing each change and
 * each run to the outbox. Initialize must come first, because containers added earlier are
 * refused, and a reset returns to that refusing state. The list holds shared pointers, so a
 * container lives at least as long as its entry.
 */
#include "kits/debug_panel/DebugPanel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "kits/common/Outbox.h"

namespace Kits::DebugPanel {

namespace {

using Json = nlohmann::ordered_json;

struct PanelState {
    bool initialized = false;
    std::vector<std::shared_ptr<OptionContainer>> containers;
};

// Built on first use, so it is ready however early it is reached.
PanelState& State() {
    static PanelState state;
    return state;
}

// The initializer registers the reset callback once, while the program's statics are set up.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { DebugPanel::Reset(); });
    return true;
}();

void Record(Json line) {
    (void)resetHooked;
    Outbox::Write(DebugPanel::kOutboxName, std::move(line));
}

Json Describe(const char* event, const OptionContainer& container) {
    Json operations = Json::array();
    for (const Operation& operation : container.operations) operations.push_back(operation.name);
    return Json{{"event", event}, {"container", container.name}, {"operations", std::move(operations)}};
}

}  // namespace

void DebugPanel::Initialize() {
    if (State().initialized) return;
    State().initialized = true;
    Record(Json{{"event", "initialize"}});
}

bool DebugPanel::IsInitialized() {
    return State().initialized;
}

void DebugPanel::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
    if (!container) return;
    PanelState& state = State();
    if (!state.initialized) {
        Engine::Debug::LogError(fmt::format(
            "DebugPanel: '{}' added before the panel started; it is not listed", container->name));
        return;
    }
    // Compares pointers, not names, so two containers with the same name can both be listed.
    if (std::find(state.containers.begin(), state.containers.end(), container) != state.containers.end())
        return;
    // Described before the move below leaves the pointer empty.
    Record(Describe("add", *container));
    state.containers.push_back(std::move(container));
}

void DebugPanel::RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container) {
    PanelState& state = State();
    auto found = std::find(state.containers.begin(), state.containers.end(), container);
    if (found == state.containers.end()) return;
    Record(Describe("remove", **found));
    state.containers.erase(found);
}

std::vector<std::shared_ptr<OptionContainer>> DebugPanel::Containers() {
    return State().containers;
}

bool DebugPanel::Invoke(std::string_view container, std::string_view operation) {
    // Containers() returns a copy, so an operation may add or remove containers, even its own,
    // without upsetting this loop.
    for (const std::shared_ptr<OptionContainer>& listed : Containers()) {
        if (listed->name != container) continue;
        // If this container lacks the operation, the search goes on to later ones of the same
        // name.
        for (const Operation& op : listed->operations) {
            if (op.name != operation) continue;
            // Recorded before the run, so an operation that throws still leaves its line.
            Record(Json{{"event", "invoke"}, {"container", listed->name}, {"operation", op.name}});
            try {
                // An operation without a function does nothing and counts as a success.
                if (op.invoke) op.invoke();
                return true;
            } catch (const std::exception& error) {
                Engine::Debug::LogError(
                    fmt::format("DebugPanel: {}.{} failed: {}", container, operation, error.what()));
                return false;
            }
        }
    }
    Engine::Debug::LogError(fmt::format("DebugPanel: no operation {}.{} is listed", container, operation));
    return false;
}

void DebugPanel::Reset() {
    State() = PanelState{};
}

}  // namespace Kits::DebugPanel

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Delegate.h"

namespace Kits::DebugPanel {

// A named operation of an option container, shown by the panel as a button.
struct Operation {
    std::string name;
    System::Action<> invoke;
};

// A group of operations added to the panel as one entry.
struct OptionContainer {
    std::string name;
    std::vector<Operation> operations;
};

// The in-game debug panel stand-in: it lists the option containers added to it and runs their
// operations when asked by name (the host's script asks). Its traffic (the start, each container
// added or removed with its operations, each operation run) goes to the kits' outbox as
// "debug_panel". An engine reset (Player::Reset) forgets the containers and the start. Main
// thread only.
class DebugPanel {
public:
    static constexpr const char* kOutboxName = "debug_panel";

    static void Initialize();
    static bool IsInitialized();

    // Adds a container (once; adding it again changes nothing). Refused (logged) before Initialize.
    static void AddOptionContainer(std::shared_ptr<OptionContainer> container);
    // Removes the container, when it was added.
    static void RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container);
    // The containers in the order added.
    static std::vector<std::shared_ptr<OptionContainer>> Containers();

    // Runs the operation of the first listed container of that name; false (logged) when there
    // is none. An operation that throws is logged and answers false.
    static bool Invoke(std::string_view container, std::string_view operation);

    // Forgets the containers and the start.
    static void Reset();
};

}  // namespace Kits::DebugPanel

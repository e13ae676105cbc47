#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kits/debug_panel/DebugPanel.h"
#include "runtime/Type.h"

namespace Tarv {

// Registers option groups of the in-game debug panel (kits/debug_panel) for an owner, by flags:
// each set flag, in ascending order, makes the nested group of its name (found by its registered
// name, "Tarv.DebugPanelHelper+Common") and lists its operations on the panel. The game makes
// none; a build with the cheat console has the host make one and register each entered room's
// options. A disabled helper does nothing. Main thread only.
class DebugPanelHelper {
public:
    enum class OptionType : int { Prefs = 1, Common = 2, Metagame = 4, Gameplay = 8 };

    // Deletes every key of the preferences store and starts the inventory over in memory, so the
    // cleared progress does not come back; SavePrefs writes the store to storage.
    class Prefs {
    public:
        void ClearPrefs();
        void SavePrefs();
    };
    // The initial room again; the soft restart; 10 MiB more kept reserved.
    class Common {
    public:
        void ReloadInitialScene();
        void Restart();
        void Reserve10M();
    };
    // Switches to a level, with a reload and a new level context (never none, which the rooms
    // would have to guess at).
    class Metagame {
    public:
        void GoToGameplay();
        void SomeFuncrtion();
    };
    // Switches to the metagame, with a reload and a new metagame context: no result, no item.
    class Gameplay {
    public:
        void GoMetagame();
    };

    static constexpr std::size_t kReservedBlockBytes = 10485760;
    // The blocks Reserve10M keeps, for the life of the process.
    static std::vector<std::vector<std::byte>> memoryLeaksTestReservedMemory;

    // When enabled, starts the debug panel.
    explicit DebugPanelHelper(bool enabled);

    bool DebuggingEnabled() const noexcept { return debuggingEnabled; }

    // Adds the groups of the flags to the owner's list and to the panel.
    void Register(const void* owner, OptionType optionTypeFlags);
    // Takes the owner's groups off the panel and empties its list; the owner stays known.
    void Unregister(const void* owner);
    // Unregisters every owner, then forgets them.
    void UnregisterAll();

    // The names of the owner's groups in order; none when the owner is not known.
    const std::vector<std::string>* RegisteredOptions(const void* owner) const;

private:
    struct Group {
        System::Type::Erased object;
        std::shared_ptr<Kits::DebugPanel::OptionContainer> container;
    };
    struct Owner {
        const void* owner = nullptr;
        std::vector<std::string> names;
        std::vector<Group> groups;
    };

    // The owner's entry in `self` (const or not), or null.
    template <class Self>
    static auto* Find(Self& self, const void* owner);
    static std::shared_ptr<Kits::DebugPanel::OptionContainer> ContainerOf(const System::Type& type,
                                                                          const System::Type::Erased& object);

    bool debuggingEnabled;
    std::vector<Owner> registeredOptions;
};

constexpr DebugPanelHelper::OptionType operator|(DebugPanelHelper::OptionType a,
                                                 DebugPanelHelper::OptionType b) {
    return static_cast<DebugPanelHelper::OptionType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Tarv

CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper);
CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper::OptionType);
CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper::Prefs);
CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper::Common);
CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper::Metagame);
CREAMLINE_DECLARE_TYPE(Tarv::DebugPanelHelper::Gameplay);

/*
 * Turns option flags into groups of buttons on the debug panel through runtime type lookup.
 * Register maps each flag to an enum name, finds the nested type registered under that name,
 * creates an instance and hands the panel a container whose operations call the instance's
 * methods. The operations themselves work on the current environment and the preferences store.
 * Each owner's entry keeps its containers, because Unregister needs the same pointers to take them
 * off the panel. The type registrations at the end supply the names, constructors and method
 * tables that this lookup depends on.
 */
#include "game/shell/DebugPanelHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/utilities/ReflectedMembers.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomManager.h"

namespace Tarv {

namespace {

using Kits::DebugPanel::DebugPanel;
using Kits::DebugPanel::OptionContainer;

// Register walks this table, so its order sets the order of the groups on the panel. A new flag
// needs an entry here, an enum value and a registered nested type.
constexpr DebugPanelHelper::OptionType kOptionTypes[] = {
    DebugPanelHelper::OptionType::Prefs, DebugPanelHelper::OptionType::Common,
    DebugPanelHelper::OptionType::Metagame, DebugPanelHelper::OptionType::Gameplay};

std::vector<std::vector<std::byte>> MakeReservedList() {
    std::vector<std::vector<std::byte>> blocks;
    // Room for 1000 block handles, not for their bytes, so the list itself does not reallocate
    // while test blocks are added up to that number.
    blocks.reserve(1000);
    return blocks;
}

// A missing environment is logged here under the operation's name, and the callers then do
// nothing. An environment without Rooms is skipped by them without a message.
Code::Env* CurrentEnv(const char* operation) {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr)
        Engine::Debug::LogError(fmt::format("DebugPanelHelper: {} needs the environment", operation));
    return env;
}

}  // namespace

std::vector<std::vector<std::byte>> DebugPanelHelper::memoryLeaksTestReservedMemory = MakeReservedList();

void DebugPanelHelper::Prefs::ClearPrefs() {
    Engine::Debug::Log("DebugPanel: clearing the preferences");
    Engine::Prefs::DeleteAll();
    Code::Env* env = Code::Env::Instance();
    // Runs after the deletion and asks for the environment directly instead of through CurrentEnv:
    // clearing the store works without one, so its absence is no error here.
    if (env != nullptr && env->Inventory) env->Inventory->ResetRecord();
}

void DebugPanelHelper::Prefs::SavePrefs() {
    Engine::Debug::Log("DebugPanel: saving the preferences");
    Engine::Prefs::Save();
}

void DebugPanelHelper::Common::ReloadInitialScene() {
    if (Code::Env* env = CurrentEnv("ReloadInitialScene"); env != nullptr && env->Rooms)
        env->Rooms->SwitchToInitialRoom();
}

void DebugPanelHelper::Common::Restart() {
    if (Code::Env* env = CurrentEnv("Restart")) env->FullRestart(false);
}

void DebugPanelHelper::Common::Reserve10M() {
    // The size constructor zero-fills the block, so its bytes are really written and not just set
    // aside.
    memoryLeaksTestReservedMemory.emplace_back(kReservedBlockBytes);
    // The count includes the new block: the third call logs 30 MB.
    Engine::Debug::Log(fmt::format("RESERVED: {} MB", 10 * memoryLeaksTestReservedMemory.size()));
}

void DebugPanelHelper::Metagame::GoToGameplay() {
    if (Code::Env* env = CurrentEnv("GoToGameplay"); env != nullptr && env->Rooms)
        env->Rooms->SwitchToRoom<Code::GameplayRoom>(true, std::make_shared<Code::GameplayRoomContext>(),
                                                     System::Action<>([] {}));
}

void DebugPanelHelper::Metagame::SomeFuncrtion() {
    Engine::Debug::Log("Do somethins...");
}

void DebugPanelHelper::Gameplay::GoMetagame() {
    if (Code::Env* env = CurrentEnv("GoMetagame"); env != nullptr && env->Rooms)
        env->Rooms->SwitchToRoom<Code::MetagameRoom>(
            true,
            std::make_shared<Code::MetagameRoomContext>(Code::MetagameRoomContext::GameplaySessionResult::None,
                                                        nullptr),
            System::Action<>([] {}));
}

DebugPanelHelper::DebugPanelHelper(bool enabled) : debuggingEnabled(enabled) {
    if (enabled) DebugPanel::Initialize();
}

// Compares owners by address only. Self is deduced as const or not, so Register and the const
// RegisteredOptions share one search. The return type is deduced too, which is why this definition
// must stand before its first use.
template <class Self>
auto* DebugPanelHelper::Find(Self& self, const void* owner) {
    auto found = std::find_if(self.registeredOptions.begin(), self.registeredOptions.end(),
                              [&](const Owner& entry) { return entry.owner == owner; });
    return found == self.registeredOptions.end() ? nullptr : &*found;
}

// Builds a panel container named after the type, with one operation per method that takes no
// parameters. A type without a declared method table gives a container with no operations.
std::shared_ptr<OptionContainer> DebugPanelHelper::ContainerOf(const System::Type& type,
                                                               const System::Type::Erased& object) {
    auto container = std::make_shared<OptionContainer>();
    container->name = type.Name();
    if (const auto* members = type.GetDeclaration<Modules::Atrium::Reflection::MemberTable>()) {
        for (const Modules::Atrium::Reflection::MethodInfo& method : members->methods) {
            // The operations are invoked with an empty argument list, so a method that needs
            // arguments cannot be offered.
            if (!method.parameters.empty()) continue;
            // The lambda refers to the method entry inside the type's member table, so that table
            // must outlive the container. The object handle is captured by value.
            container->operations.push_back(
                {method.name, System::Action<>([&method, object] { method.invoke(object.get(), {}); })});
        }
    }
    return container;
}

// A further call for the same owner appends to its entry, and a flag given again makes a second
// group.
void DebugPanelHelper::Register(const void* owner, OptionType optionTypeFlags) {
    if (!debuggingEnabled) return;
    Owner* entry = Find(*this, owner);
    // The pointer is taken from the new element, after any reallocation of the vector. It is valid
    // only until another owner is added.
    if (entry == nullptr) entry = &registeredOptions.emplace_back(Owner{owner, {}, {}});
    const System::Type& helper = System::TypeOf<DebugPanelHelper>();
    const System::Type& options = System::TypeOf<OptionType>();
    for (OptionType option : kOptionTypes) {
        // Flags 5 (Prefs and Metagame) pass for 1 and 4, while 5 & 2 and 5 & 8 are 0 and are
        // skipped.
        if ((static_cast<int>(optionTypeFlags) & static_cast<int>(option)) == 0) continue;
        const std::string* name = options.GetEnumName(static_cast<int>(option));
        // The lookup is by text, so the strings in the registrations below must match the enum
        // names. A mismatch leaves the type null and ends in the error that follows, and the
        // remaining flags are still handled.
        const System::Type* type = name ? System::Type::Find(helper.FullName() + "+" + *name) : nullptr;
        System::Type::Erased object = type ? type->CreateInstance() : nullptr;
        if (!object) {
            Engine::Debug::LogError(
                fmt::format("DebugPanelHelper: no option group for {}", static_cast<int>(option)));
            continue;
        }
        Group group{object, ContainerOf(*type, object)};
        entry->names.push_back(group.container->name);
        DebugPanel::AddOptionContainer(group.container);
        entry->groups.push_back(std::move(group));
    }
}

void DebugPanelHelper::Unregister(const void* owner) {
    if (!debuggingEnabled) return;
    Owner* entry = Find(*this, owner);
    if (entry == nullptr) return;
    // The panel must let go of the containers before the groups holding their pointers are
    // cleared.
    for (const Group& group : entry->groups) DebugPanel::RemoveOptionContainer(group.container);
    entry->groups.clear();
    entry->names.clear();
}

void DebugPanelHelper::UnregisterAll() {
    if (!debuggingEnabled) return;
    // Unregister empties an entry but does not erase it, so this loop's iterators stay valid. The
    // list is cleared afterwards.
    for (Owner& entry : registeredOptions) Unregister(entry.owner);
    registeredOptions.clear();
}

const std::vector<std::string>* DebugPanelHelper::RegisteredOptions(const void* owner) const {
    const Owner* entry = Find(*this, owner);
    return entry ? &entry->names : nullptr;
}

}  // namespace Tarv

using Modules::Atrium::Reflection::Members;
using Tarv::DebugPanelHelper;

// The body is empty because Register takes only the full name from this type, as the prefix of the
// nested names.
CREAMLINE_TYPE(DebugPanelHelper, "Tarv.DebugPanelHelper") {}
CREAMLINE_TYPE(DebugPanelHelper::OptionType, "Tarv.DebugPanelHelper+OptionType") {
    b.Value("Prefs", DebugPanelHelper::OptionType::Prefs)
        .Value("Common", DebugPanelHelper::OptionType::Common)
        .Value("Metagame", DebugPanelHelper::OptionType::Metagame)
        .Value("Gameplay", DebugPanelHelper::OptionType::Gameplay);
}
// The constructor is what CreateInstance uses, and the declared table is what ContainerOf reads. A
// method left out of the table does not appear on the panel.
CREAMLINE_TYPE(DebugPanelHelper::Prefs, "Tarv.DebugPanelHelper+Prefs") {
    using P = DebugPanelHelper::Prefs;
    b.Constructor<>().Declare(
        Members<P>().Method<&P::ClearPrefs>("ClearPrefs").Method<&P::SavePrefs>("SavePrefs").Table());
}
CREAMLINE_TYPE(DebugPanelHelper::Common, "Tarv.DebugPanelHelper+Common") {
    using C = DebugPanelHelper::Common;
    b.Constructor<>().Declare(Members<C>()
                                  .Method<&C::ReloadInitialScene>("ReloadInitialScene")
                                  .Method<&C::Restart>("Restart")
                                  .Method<&C::Reserve10M>("Reserve10M")
                                  .Table());
}
CREAMLINE_TYPE(DebugPanelHelper::Metagame, "Tarv.DebugPanelHelper+Metagame") {
    using M = DebugPanelHelper::Metagame;
    b.Constructor<>().Declare(Members<M>()
                                  .Method<&M::GoToGameplay>("GoToGameplay")
                                  .Method<&M::SomeFuncrtion>("SomeFuncrtion")
                                  .Table());
}
CREAMLINE_TYPE(DebugPanelHelper::Gameplay, "Tarv.DebugPanelHelper+Gameplay") {
    using G = DebugPanelHelper::Gameplay;
    b.Constructor<>().Declare(Members<G>().Method<&G::GoMetagame>("GoMetagame").Table());
}

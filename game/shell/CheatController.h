#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/shell/Cheat.h"
#include "game/shell/ConsoleBuild.h"
#include "game/shell/ICheatController.h"
#include "game/shell/StaticBehaviour.h"
#include "runtime/Event.h"

namespace Tarv::CONSOLE {

// The developer cheat console, the static of number 904. It exists only in a build with the
// console (ConsoleBuild.h): only that build registers its templates, so elsewhere Instance()
// answers none, CheatEnabled is false for every cheat and the checkers never subscribe. In the
// console build, with cheatBuild set, it shows an options button that opens a list with one
// toggle row per available cheat; switching a row changes the active cheats (in memory only:
// every run starts with none), raises OnChangeOptions and sends the statics message Cheat with
// [cheat, on] to the console's subscribers. One console lives for the run: a second one destroys
// itself. Main thread only.
class CheatController : public StaticBehaviour, public ICheatController {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/CheatController";

    Engine::Ref<Engine::Button> buttonActivateOptions;
    Engine::Ref<Engine::GameObject> bgObject;
    Engine::Ref<Engine::Transform> root;
    std::vector<Cheat> availableCheats{Cheat::EnableAds, Cheat::EnableUI};
    std::vector<Cheat> activeCheats;
    // The console's data flag; it enables nothing in a build without the console.
    bool cheatBuild = false;

    // The live console; in the console build one is made from its template when there is none.
    static CheatController* Instance();
    // HasCheat of the live console; false when none lives.
    static bool CheatEnabled(Cheat cheat);
    // Registers the console's templates (the console, its toggle row and the box preview
    // window) in the console build; nothing otherwise.
    static void RegisterTemplates();

    Tarv::StaticType StaticType() const override { return StaticType::CheatController; }
    bool CheatBuid() const override { return kConsoleBuild && cheatBuild; }
    bool HasCheat(Cheat cheat) const override;
    System::Event<>& OnChangeOptions() override { return onChangeOptions; }

    bool ShowOptions() const noexcept { return showOptions; }
    // Opens or closes the cheat list.
    void ToggleOptions();
    // A row was switched.
    void OnSwitchCheat(Cheat cheat, bool on);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ApplyOptionsVisibility();

    System::Event<> onChangeOptions;
    bool showOptions = false;

    static inline Engine::Ref<CheatController> instance;
};

}  // namespace Tarv::CONSOLE

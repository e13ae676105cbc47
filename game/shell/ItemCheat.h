#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shell/Cheat.h"
#include "runtime/Delegate.h"

namespace Tarv::CONSOLE {

// One toggle row of the cheat list, made from the template "UI/Items/ItemCheat" (registered
// only in the console build). From its start on, each change of its toggle is passed to
// OnSwitchCheat. Main thread only.
class ItemCheat : public Engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Items/ItemCheat";

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> text;
    Cheat cheat = Cheat::None;
    System::Action<Cheat, bool> OnSwitchCheat;

    // A row for the cheat under `root`, its toggle set to `on` without telling anyone, labelled
    // and named after the cheat ("[ItemCheat] EnableUI"). None (logged) without the template.
    static ItemCheat* Create(Engine::Transform* root, Cheat cheat, System::Action<Cheat, bool> callback,
                             bool on);
    // Registers the row's template.
    static void RegisterTemplate();

protected:
    void OnStart() override;

private:
    void OnToggle(bool value);
};

}  // namespace Tarv::CONSOLE

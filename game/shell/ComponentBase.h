#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarv {

class IAnalytics;
class IDevelopmentInfo;
class ILocalization;
namespace CONSOLE {
class ICheatController;
}

// Base component of the base code. Its static accessors find a static by number on first use
// (ExtensionsBase::Instance) and keep it through the static's Ref: while it lives they answer it
// without a lookup, once it is destroyed (or while none is found) they look up again at their next
// use. Every sender of the game's analytics events goes through Analytics(). The answered pointers
// are for use within the current call. Main thread only.
//
// Inside a class of the same name as an accessor (a CheatController static, say) call the
// accessor qualified, ComponentBase::CheatController().
class ComponentBase : public Engine::Component {
public:
    // The localization static (Localization, 10).
    static ILocalization* Localizator();
    // The game's analytics facade (Analytics, 601).
    static IAnalytics* Analytics();
    // The development-information static (DevelopmentInfo, 41); none in this game.
    static IDevelopmentInfo* DevelopmentInfo();
    // The cheat console (CheatController, 904); none in a build without it.
    static CONSOLE::ICheatController* CheatController();

    // A new random Guid as text ("D" form).
    static std::string GetUniqueID();

protected:
    ComponentBase() = default;
    ComponentBase(const ComponentBase&) = default;
};

}  // namespace Tarv

/*
 * Registers the template that carries the game's privacy component and declares that component's
 * base class to the type system.
 */
#include "services/ads_analytics/WindowPrivacySwirlwell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/ads_analytics/ConsentWindowTemplate.h"

namespace Tarv::UI::SWIRLWELL {

void WindowPrivacySwirlwell::RegisterTemplates() {
    // Registered here too, so one call covers both templates.
    Modules::Advertising::ConsentWindowTemplate::Register();
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) { root.AddComponent<WindowPrivacySwirlwell>(); });
}

}  // namespace Tarv::UI::SWIRLWELL

CREAMLINE_TYPE(Tarv::UI::SWIRLWELL::WindowPrivacySwirlwell, "Tarv.UI.SWIRLWELL.WindowPrivacySwirlwell") {
    b.Base<Modules::Advertising::MediationPrivacyManager>();
}

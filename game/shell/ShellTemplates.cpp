/*
 * Gathers template registration into one call: the overlay and message boxes, then the metagame,
 * shop, options and rate-us screens, then localization and widgets. Each owner class registers its
 * own templates, and nothing is kept here.
 */
#include "game/shell/ShellTemplates.h"

#include "game/metagame/MetagameBoxTemplates.h"
#include "game/metagame/MetagameTemplates.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/RateUsTemplates.h"
#include "game/metagame/ShopTemplates.h"
#include "game/shell/Localization.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIOverlay.h"
#include "game/shell/WidgetTemplates.h"

namespace Code {

void ShellTemplates::Register() {
    UIOverlay::RegisterTemplate();
    MessageBoxTemplates::RegisterShellBoxes();
    MetagameBoxTemplates::Register();
    MetagameTemplates::Register();
    ShopTemplates::Register();
    OptionsPanelTemplate::Register();
    RateUsTemplates::Register();
    Tarv::Localization::RegisterTemplate();
    WidgetTemplates::Register();
}

}  // namespace Code

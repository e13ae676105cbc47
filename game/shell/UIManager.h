#pragma once

#include <memory>

#include "game/shell/UIConfig.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UIOverlay.h"

namespace Code {

// The environment's UI root (Env.UI): the UI configuration, the message-box stack and the screen
// overlay. Made by Env.Init, after the environment's Config is set, which gives the UI path.
// Main thread only.
class UIManager {
public:
    // Loads Config from the global configuration's UI path (a missing or unreadable asset is
    // logged and replaced by a new one's defaults), then makes Messages, then Overlay.
    UIManager();

    std::shared_ptr<UIConfig> Config;
    std::shared_ptr<UIOverlay> Overlay;
    std::shared_ptr<UIMessages> Messages;

    // Overlay.CloseAll, then Messages.CloseAll.
    void CloseAll();
};

}  // namespace Code

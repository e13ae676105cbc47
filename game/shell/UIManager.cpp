/*
 * Builds the UI root in a fixed order: configuration, debug window boxes, Messages, Overlay.
 * CloseAll relies on the constructor having made both parts.
 */
#include "game/shell/UIManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MBoxesDebugWindow.h"

namespace Code {

UIManager::UIManager() {
    std::string path;
    if (Env* env = Env::Instance(); env != nullptr && env->Config) path = env->Config->GetUIConfigResourcePath();
    // An empty path skips the load and takes the same fallback as a failed one.
    Config = path.empty() ? nullptr : Engine::Resources::Load<UIConfig>(path);
    if (!Config) {
        Engine::Debug::LogError("[UIManager] the UI configuration '" + path +
                                "' is missing or unreadable; the defaults of a new one are used");
        Config = std::make_shared<UIConfig>();
    }
    // Config is set on either path by now, so it can be dereferenced.
    MBoxesDebugWindow::AddTo(*Config);
    Messages = std::make_shared<UIMessages>();
    Overlay = std::make_shared<UIOverlay>();
}

void UIManager::CloseAll() {
    Overlay->CloseAll();
    Messages->CloseAll();
}

}  // namespace Code

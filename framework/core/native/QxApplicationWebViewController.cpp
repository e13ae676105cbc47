/*
 * Hands the url to the engine's OpenURL and ignores the second argument; an empty url is logged as
 * an error and opens nothing.
 */
#include "framework/core/native/QxApplicationWebViewController.h"

#include "engine/Debug.h"
#include "engine/app/Application.h"

namespace Modules::General {

void QxApplicationWebViewController::ShowUrlInApplication(std::string_view url, std::string_view) {
    if (url.empty()) {
        Engine::Debug::LogError("QxApplicationWebViewController: no url to show");
        return;
    }
    Engine::Application::OpenURL(url);
}

}  // namespace Modules::General

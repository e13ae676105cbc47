#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Modules::General {

// A scene component that shows a link; main thread.
class QxApplicationWebViewController : public Engine::Component {
public:
    // Opens `url` in the device's browser; the title is not shown. An empty url opens nothing
    // (error logged).
    static void ShowUrlInApplication(std::string_view url, std::string_view title);
};

}  // namespace Modules::General

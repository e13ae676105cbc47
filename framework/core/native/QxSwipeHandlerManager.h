#pragma once

#include <string>

namespace Modules::General {

// The native swipe history; it stays empty on this platform.
class QxSwipeHandlerManager {
public:
    static void Update() {}
    static std::string PopHistory() { return {}; }
};

}  // namespace Modules::General

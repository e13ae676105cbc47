#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Modules::Advertising {

enum class InternetConnectionStatus { Unknown = 0, Connected = 1, NotConnected = 2 };

// The consent manager's reachability probe: a HEAD request to its address with a 5-second
// time-out. A success status is Connected; any other status, a time-out or no network is
// NotConnected. Main thread only; the request runs on the web client's thread.
class NetworkStatusProvider {
public:
    static constexpr int kTimeoutSeconds = 5;

    explicit NetworkStatusProvider(std::string url);

    InternetConnectionStatus ConnectionStatus() const { return connectionStatus_; }
    // A routine step: sends the probe, awaits it and keeps the answer in ConnectionStatus.
    Engine::Routine CheckConnection();

private:
    std::string url_;
    InternetConnectionStatus connectionStatus_ = InternetConnectionStatus::Unknown;
};

}  // namespace Modules::Advertising

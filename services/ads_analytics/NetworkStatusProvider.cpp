/*
 * Sends one HEAD request and turns its outcome into the connection status, which stays Unknown
 * until the first probe ends and keeps the last answer while a later probe is under way.
 */
#include "services/ads_analytics/NetworkStatusProvider.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/web/WebRequest.h"
#include "runtime/TimeSpan.h"

namespace Modules::Advertising {

NetworkStatusProvider::NetworkStatusProvider(std::string url) : url_(std::move(url)) {}

Engine::Routine NetworkStatusProvider::CheckConnection() {
    std::shared_ptr<Engine::WebRequest> request;
    std::shared_ptr<Engine::AsyncOperation> sent;
    try {
        request = Engine::WebRequest::Head(url_);
        request->SetTimeout(System::TimeSpan::FromSeconds(kTimeoutSeconds));
        sent = request->SendWebRequest();
    } catch (const std::exception& e) {
        // A throw while the request is made or sent ends the routine here, before the await, with
        // NotConnected as its answer.
        Engine::Debug::LogWarning(std::string("[Korv User Consent Manager] reachability probe failed: ") + e.what());
        connectionStatus_ = InternetConnectionStatus::NotConnected;
        co_return;
    }
    co_await sent;
    const std::int64_t code = request->responseCode();
    // A 204 counts as Connected, a 302 or a 404 does not.
    connectionStatus_ = code >= 200 && code < 300 ? InternetConnectionStatus::Connected
                                                  : InternetConnectionStatus::NotConnected;
}

}  // namespace Modules::Advertising

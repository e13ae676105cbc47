#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/periphery/http/HttpTextMap.h"
#include "runtime/CancellationToken.h"
#include "runtime/Task.h"

namespace Engine {
class WebRequest;
}

namespace Http {

// What a sent web request answered, taken before the web request is released.
struct HttpWebAnswer {
    std::int32_t code = -1;  // -1: no usable answer (none came, or it broke off)
    HttpTextMap headers = HttpTextMap::ForHeaders();
    std::string body;
};

// The send every request kind shares: sets the headers on the web request (one it refuses fails
// the send), starts it, looks at it right away and then after every 100 ms wait, which also ends
// as soon as the request reports done and honours the token. A wait that ends with an error
// (cancellation included) aborts the web request and passes the error on. A network-level
// failure logs "Network exception" and answers -1; an answer that could not be stored (the
// download's file) fails with IOException. The web request is released when the send ends.
// Main thread.
struct HttpWebSend {
    static System::Task<HttpWebAnswer> Send(std::shared_ptr<Engine::WebRequest> web, HttpTextMap headers,
                                            System::CancellationToken token);
};

}  // namespace Http

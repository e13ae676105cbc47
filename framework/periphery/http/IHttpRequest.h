#pragma once

#include <memory>
#include <string>

#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpOperation.h"

namespace Http {

class IHttpClient;

// A request built by a client, configured, then sent once or more (each send builds a new web
// request from the current URL, headers, parameters and data). Main thread.
template <class T>
class IHttpRequest : public IHttpOperation<T> {
public:
    virtual std::shared_ptr<IHttpClient> HttpClient() const = 0;
    // The headers sent with the request (names match in any case).
    virtual HttpTextMap& Headers() = 0;
    // The query parameters, added to the URL at each send in insertion order.
    virtual HttpTextMap& Parameters() = 0;
    // The completed URL, without the query parameters.
    virtual const std::string& Url() const = 0;
};

}  // namespace Http

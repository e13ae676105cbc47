#pragma once

#include "framework/periphery/http/IHttpGetResponse.h"
#include "framework/periphery/http/IHttpRequest.h"

namespace Http {

// A GET whose answer body is kept as text.
class IHttpGetRequest : public IHttpRequest<IHttpGetResponse> {};

}  // namespace Http

/*
 * Writes the conditional header through HttpEntityTag, replacing any value set before.
 */
#include "framework/periphery/http/HttpGetRequestExtensions.h"

#include "framework/periphery/http/HttpEntityTag.h"

namespace Http {

void HttpGetRequestExtensions::SetIfNoneMatch(HttpTextMap& headers, const std::string& eTag) {
    headers.Set("If-None-Match", HttpEntityTag::ToIfNoneMatch(eTag));
}

}  // namespace Http

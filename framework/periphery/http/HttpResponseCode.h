#pragma once

#include <cstdint>

namespace Http {

// Status codes the HTTP layer names.
struct HttpResponseCode {
    static constexpr std::int32_t Ok = 200;
    static constexpr std::int32_t NotModified = 304;
    static constexpr std::int32_t BadRequest = 400;
};

}  // namespace Http

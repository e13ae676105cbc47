#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/periphery/serialization/JsonSerializationException.h"
#include "runtime/io/Stream.h"

// What the standard serializers do around the platform serializer: the stream closed whatever
// happens, its bytes read whole, and the JSON library's errors given as serializer errors.
namespace Modules::Atrium::Serialization::Detail {

// The stream's bytes from its position to its end.
std::vector<std::uint8_t> ReadAll(System::IO::Stream& stream);

// Runs `work`, then closes the stream; an error of the work wins over one of the close.
template <class Work>
auto Closing(System::IO::Stream& stream, Work&& work) -> decltype(work()) {
    struct Closer {
        System::IO::Stream& stream;
        ~Closer() noexcept(false) {
            if (std::uncaught_exceptions() == 0) {
                stream.Dispose();
                return;
            }
            try {
                stream.Dispose();
            } catch (...) {
                // the work's own error is the one that matters
            }
        }
    } closer{stream};
    return work();
}

// Runs `work`; the JSON library's errors come out as JsonSerializationException.
template <class Work>
auto Translating(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const nlohmann::json::exception& error) {
        throw JsonSerializationException(error.what(), std::current_exception());
    }
}

}  // namespace Modules::Atrium::Serialization::Detail

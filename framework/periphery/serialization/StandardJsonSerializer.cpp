/*
 * Puts JSON text on top of the shared token serializer, for strings and streams. Writing to a
 * stream reuses the string overload, while reading from one parses the collected bytes directly.
 */
#include "framework/periphery/serialization/StandardJsonSerializer.h"

#include <utility>

#include "framework/periphery/serialization/SerializerStreams.h"

namespace Modules::Atrium::Serialization {

using System::Type;

StandardJsonSerializer::StandardJsonSerializer(std::shared_ptr<JsonSerializerSettings> settings)
    : StandardJsonSerializerBase(std::move(settings)) {}

void StandardJsonSerializer::Serialize(System::IO::Stream& stream, const Type::Erased& value, const Type& type) {
    Detail::Closing(stream, [&] {
        // The text is finished before anything is written, so a failed conversion leaves no
        // partial output.
        const std::string text = Serialize(value, type);
        stream.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        stream.Flush();
    });
}

Type::Erased StandardJsonSerializer::Deserialize(System::IO::Stream& stream, const Type& type) {
    return Detail::Closing(stream, [&] {
        const std::vector<std::uint8_t> bytes = Detail::ReadAll(stream);
        // Translating covers only parsing and conversion; errors from reading the stream pass
        // through as they are.
        return Detail::Translating([&] { return Serializer().FromToken(JsonSerializer::Json::parse(bytes), type); });
    });
}

std::string StandardJsonSerializer::Serialize(const Type::Erased& value, const Type& type) {
    // dump is inside as well, because it throws on strings that are not valid UTF-8.
    return Detail::Translating([&] { return Serializer().ToToken(value, type).dump(); });
}

Type::Erased StandardJsonSerializer::Deserialize(std::string_view value, const Type& type) {
    return Detail::Translating([&] { return Serializer().FromToken(JsonSerializer::Json::parse(value), type); });
}

}  // namespace Modules::Atrium::Serialization

/*
 * Joins the shared token serializer to the JSON library's BSON encoding, for streams and for
 * Base64 text. Both forms meet in ToBson and FromBson, which also translate the library's errors,
 * so the public overloads only move bytes.
 */
#include "framework/periphery/serialization/StandardBsonSerializer.h"

#include <memory>
#include <utility>

#include "framework/periphery/serialization/Base64Reader.h"
#include "framework/periphery/serialization/SerializerStreams.h"
#include "runtime/crypto/Base64.h"
#include "runtime/io/MemoryStream.h"

namespace Modules::Atrium::Serialization {

using System::Type;

StandardBsonSerializer::StandardBsonSerializer(std::shared_ptr<JsonSerializerSettings> settings)
    : StandardJsonSerializerBase(std::move(settings)) {}

std::vector<std::uint8_t> StandardBsonSerializer::ToBson(const Type::Erased& value, const Type& type) {
    return Detail::Translating([&] { return JsonSerializer::Json::to_bson(Serializer().ToToken(value, type)); });
}

Type::Erased StandardBsonSerializer::FromBson(const std::vector<std::uint8_t>& bytes, const Type& type) {
    return Detail::Translating([&] { return Serializer().FromToken(JsonSerializer::Json::from_bson(bytes), type); });
}

void StandardBsonSerializer::Serialize(System::IO::Stream& stream, const Type::Erased& value, const Type& type) {
    Detail::Closing(stream, [&] {
        // The document is complete before the first write, so a value that fails to convert leaves
        // nothing written, though the stream is still closed.
        const std::vector<std::uint8_t> bytes = ToBson(value, type);
        stream.Write(bytes);
        stream.Flush();
    });
}

Type::Erased StandardBsonSerializer::Deserialize(System::IO::Stream& stream, const Type& type) {
    return Detail::Closing(stream, [&] { return FromBson(Detail::ReadAll(stream), type); });
}

std::string StandardBsonSerializer::Serialize(const Type::Erased& value, const Type& type) {
    return System::Cryptography::ToBase64(ToBson(value, type));
}

Type::Erased StandardBsonSerializer::Deserialize(std::string_view value, const Type& type) {
    // Decoding happens outside Translating, so the reader's own exceptions come out unchanged.
    Base64Reader reader(std::make_shared<System::IO::MemoryStream>(value), true);
    std::vector<std::uint8_t> bytes;
    // Four characters carry at most three bytes: 8 characters reserve 6. Padding only makes this a
    // little too large.
    bytes.reserve(value.size() / 4 * 3);
    // A negative result marks the end; 0 is an ordinary data byte.
    for (int byte = reader.ReadByte(); byte >= 0; byte = reader.ReadByte()) bytes.push_back(static_cast<std::uint8_t>(byte));
    return FromBson(bytes, type);
}

}  // namespace Modules::Atrium::Serialization

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/periphery/serialization/IStreamSerializer.h"
#include "framework/periphery/serialization/IStringSerializer.h"
#include "framework/periphery/serialization/StandardJsonSerializerBase.h"

namespace Modules::Atrium::Serialization {

// BSON (binary JSON): one document, always an object, so a value that is not written as a JSON
// object (a list, a number) is refused, and reading into a list fails. Numbers: integers as int32
// when they fit, else int64; every float and double as a BSON double. The text form is the
// standard Base64 of the document's bytes ("=" padding, no line breaks). The stream forms close
// the stream when they return, whatever happens. Malformed input throws
// JsonSerializationException (invalid Base64: FormatException or EndOfStreamException). One
// thread at a time.
class StandardBsonSerializer : public StandardJsonSerializerBase,
                               public IStreamSerializer,
                               public IStringSerializer {
public:
    explicit StandardBsonSerializer(std::shared_ptr<JsonSerializerSettings> settings = nullptr);

    void Serialize(System::IO::Stream& stream, const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(System::IO::Stream& stream, const System::Type& type) override;
    std::string Serialize(const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(std::string_view value, const System::Type& type) override;

private:
    std::vector<std::uint8_t> ToBson(const System::Type::Erased& value, const System::Type& type);
    System::Type::Erased FromBson(const std::vector<std::uint8_t>& bytes, const System::Type& type);
};

}  // namespace Modules::Atrium::Serialization

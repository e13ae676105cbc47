#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/periphery/serialization/IStreamSerializer.h"
#include "framework/periphery/serialization/IStringSerializer.h"
#include "framework/periphery/serialization/StandardJsonSerializerBase.h"

namespace Modules::Atrium::Serialization {

// JSON text: compact, UTF-8 without a byte-order mark (one is accepted when read). The stream
// forms close the stream when they return, whatever happens. Malformed JSON and values of the
// wrong shape throw JsonSerializationException. One thread at a time.
class StandardJsonSerializer : public StandardJsonSerializerBase,
                               public IStreamSerializer,
                               public IStringSerializer {
public:
    explicit StandardJsonSerializer(std::shared_ptr<JsonSerializerSettings> settings = nullptr);

    void Serialize(System::IO::Stream& stream, const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(System::IO::Stream& stream, const System::Type& type) override;
    std::string Serialize(const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(std::string_view value, const System::Type& type) override;
};

}  // namespace Modules::Atrium::Serialization

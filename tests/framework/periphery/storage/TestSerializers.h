/*
 * Declares serializers that let tests meet a missing form or a failure. The interfaces a class
 * derives from show which forms it offers: stream, text, neither or both. The one-form classes
 * hold a full JSON serializer privately and expose half of it, while the failing class holds a
 * BSON serializer that is reached only when no error was given for that direction.
 */
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/serialization/IStreamSerializer.h"
#include "framework/periphery/serialization/IStringSerializer.h"
#include "framework/periphery/serialization/StandardBsonSerializer.h"
#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "runtime/Type.h"

// Serializers with one form, none, or failures on demand.
namespace StorageTests {

// Only the stream form (JSON bytes).
class StreamOnlySerializer final : public Modules::Atrium::Serialization::IStreamSerializer {
public:
    void Serialize(System::IO::Stream& stream, const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(System::IO::Stream& stream, const System::Type& type) override;

private:
    // A member and not a base, so the text form that this serializer also has does not show
    // through the class.
    Modules::Atrium::Serialization::StandardJsonSerializer json_;
};

// Only the text form (JSON text).
class TextOnlySerializer final : public Modules::Atrium::Serialization::IStringSerializer {
public:
    std::string Serialize(const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(std::string_view value, const System::Type& type) override;

private:
    Modules::Atrium::Serialization::StandardJsonSerializer json_;
};

// Neither form.
class FormlessSerializer final : public Modules::Atrium::Serialization::ISerializer {};

// BSON in both forms, whose writes or reads throw the error given for them.
class FailingSerializer final : public Modules::Atrium::Serialization::IStreamSerializer,
                                public Modules::Atrium::Serialization::IStringSerializer {
public:
    // Either pointer may be null, which leaves that direction working. With a null writeError and
    // a set readError, for example, a value is written as BSON but reading it back through this
    // object throws.
    FailingSerializer(std::exception_ptr writeError, std::exception_ptr readError)
        : writeError_(std::move(writeError)), readError_(std::move(readError)) {}

    // The two interfaces share method names, and the arguments pick the form: a leading stream
    // means bytes, otherwise the value is text.
    void Serialize(System::IO::Stream& stream, const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(System::IO::Stream& stream, const System::Type& type) override;
    std::string Serialize(const System::Type::Erased& value, const System::Type& type) override;
    System::Type::Erased Deserialize(std::string_view value, const System::Type& type) override;

private:
    Modules::Atrium::Serialization::StandardBsonSerializer bson_;
    // Both errors are fixed at construction, so a test that needs another failure makes another
    // serializer.
    std::exception_ptr writeError_;
    std::exception_ptr readError_;
};

}  // namespace StorageTests

CREAMLINE_DECLARE_TYPE(StorageTests::StreamOnlySerializer);
CREAMLINE_DECLARE_TYPE(StorageTests::TextOnlySerializer);
CREAMLINE_DECLARE_TYPE(StorageTests::FormlessSerializer);
CREAMLINE_DECLARE_TYPE(StorageTests::FailingSerializer);

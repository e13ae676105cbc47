/*
 * Implements serializers that narrow or break a standard one. Two of them pass their single form
 * on to a JSON serializer, and the failing one either throws a preset exception or passes the call
 * on to BSON. The type registrations at the end have empty bodies, so they list no fields or
 * bases.
 */
#include "tests/framework/periphery/storage/TestSerializers.h"

namespace StorageTests {

void StreamOnlySerializer::Serialize(System::IO::Stream& stream, const System::Type::Erased& value,
                                     const System::Type& type) {
    json_.Serialize(stream, value, type);
}

System::Type::Erased StreamOnlySerializer::Deserialize(System::IO::Stream& stream, const System::Type& type) {
    return json_.Deserialize(stream, type);
}

std::string TextOnlySerializer::Serialize(const System::Type::Erased& value, const System::Type& type) {
    return json_.Serialize(value, type);
}

System::Type::Erased TextOnlySerializer::Deserialize(std::string_view value, const System::Type& type) {
    return json_.Deserialize(value, type);
}

void FailingSerializer::Serialize(System::IO::Stream& stream, const System::Type::Erased& value,
                                  const System::Type& type) {
    // An empty exception_ptr tests as false, so with no write error given the call goes to BSON.
    // The throw comes before anything is written to the stream.
    if (writeError_) std::rethrow_exception(writeError_);
    bson_.Serialize(stream, value, type);
}

System::Type::Erased FailingSerializer::Deserialize(System::IO::Stream& stream, const System::Type& type) {
    // Read and write errors are checked separately, so one serializer can write well and fail only
    // on reading.
    if (readError_) std::rethrow_exception(readError_);
    return bson_.Deserialize(stream, type);
}

std::string FailingSerializer::Serialize(const System::Type::Erased& value, const System::Type& type) {
    // The stored error serves both forms and stays set, so each further write throws again.
    if (writeError_) std::rethrow_exception(writeError_);
    return bson_.Serialize(value, type);
}

System::Type::Erased FailingSerializer::Deserialize(std::string_view value, const System::Type& type) {
    if (readError_) std::rethrow_exception(readError_);
    return bson_.Deserialize(value, type);
}

}  // namespace StorageTests
CREAMLINE_TYPE(StorageTests::StreamOnlySerializer, "StorageTests.StreamOnlySerializer") {}
CREAMLINE_TYPE(StorageTests::TextOnlySerializer, "StorageTests.TextOnlySerializer") {}
CREAMLINE_TYPE(StorageTests::FormlessSerializer, "StorageTests.FormlessSerializer") {}
CREAMLINE_TYPE(StorageTests::FailingSerializer, "StorageTests.FailingSerializer") {}

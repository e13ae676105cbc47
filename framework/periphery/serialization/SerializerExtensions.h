#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/periphery/serialization/IStreamSerializer.h"
#include "framework/periphery/serialization/IStringSerializer.h"

// The serializers' calls for a value whose C++ type is known.
namespace Modules::Atrium::Serialization {

template <class T>
void Serialize(IStreamSerializer& serializer, System::IO::Stream& stream, const T& value) {
    serializer.Serialize(stream, System::Erase(value), System::TypeOf<T>());
}

template <class T>
std::string Serialize(IStringSerializer& serializer, const T& value) {
    return serializer.Serialize(System::Erase(value), System::TypeOf<T>());
}

// The value read, or null when the stored value was null.
template <class T>
std::shared_ptr<T> Deserialize(IStreamSerializer& serializer, System::IO::Stream& stream) {
    return std::static_pointer_cast<T>(serializer.Deserialize(stream, System::TypeOf<T>()));
}

template <class T>
std::shared_ptr<T> Deserialize(IStringSerializer& serializer, std::string_view text) {
    return std::static_pointer_cast<T>(serializer.Deserialize(text, System::TypeOf<T>()));
}

}  // namespace Modules::Atrium::Serialization

/*
 * Holds the checks and logging that the storage classes share: blank text, a failure with its
 * exception, and the forms a serializer supports.
 */
#include "framework/periphery/storage/StorageDetail.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "engine/Debug.h"

namespace Modules::Atrium::Storage::Detail {

bool IsBlank(std::string_view text) {
    // An empty text counts as blank because all_of is true for an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LogFailure(const std::string& message) {
    Engine::Debug::LogError(message);
    Engine::Debug::LogException(std::current_exception());
}

std::optional<SerializerForms> UsableForms(Serialization::ISerializer& serializer, std::string_view unsupported) {
    // A pointer cast gives null for a form the serializer lacks. The pointers don't own the
    // serializer, so they are valid only while it lives.
    SerializerForms forms{dynamic_cast<Serialization::IStreamSerializer*>(&serializer),
                          dynamic_cast<Serialization::IStringSerializer*>(&serializer)};
    if (forms.stream || forms.text) return forms;
    Engine::Debug::LogError(std::string(unsupported) + RuntimeTypeName(serializer));
    return std::nullopt;
}

}  // namespace Modules::Atrium::Storage::Detail

/*
 * Holds the parts of asset references that do not depend on the asset's type: the log message for
 * an unresolved path and the check on a reference's JSON value.
 */
#include "engine/resources/AssetRef.h"

#include <fmt/format.h>

namespace Engine::ResourcesDetail {

void ReportMissingReference(const std::string& file, const std::string& field, const std::string& path,
                            const std::string& typeName) {
    SettingsReadContext::Report(file, field,
                                fmt::format("no {} at the resource path '{}'; the reference is none", typeName, path));
}

std::string ReadReferencePath(const nlohmann::json& json) {
    // An unset reference is written as null, so null must read back as no path.
    if (json.is_null()) {
        return {};
    }
    if (!json.is_string()) {
        throw JsonFormError(fmt::format("a reference is the asset's resource path as a text, not {}", json.type_name()));
    }
    return json.get<std::string>();
}

}  // namespace Engine::ResourcesDetail

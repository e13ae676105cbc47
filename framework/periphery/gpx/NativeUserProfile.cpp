/*
 * Turns the player's JSON object into a profile and prints a profile as one line of text. FromJson
 * reads each member by its own key, so one that is left out does not affect the others.
 */
#include "framework/periphery/gpx/NativeUserProfile.h"

#include <fmt/format.h>

#include "framework/periphery/gpx/NativeJson.h"

namespace Modules::Gpx {

NativeUserProfile NativeUserProfile::FromJson(const nlohmann::ordered_json& record) {
    NativeUserProfile profile;
    profile.id = NativeJson::OptionalText(record, "id");
    profile.name = NativeJson::OptionalText(record, "name");
    profile.displayName = NativeJson::OptionalText(record, "displayName");
    profile.title = NativeJson::OptionalText(record, "title");
    profile.iconImageUri = NativeJson::OptionalText(record, "iconImageUri");
    profile.hiResImageUri = NativeJson::OptionalText(record, "hiResImageUri");
    return profile;
}

std::string NativeUserProfile::ToString() const {
    // A field that is none prints the same as one holding empty text, so this line cannot tell the
    // two apart.
    return fmt::format(
        "[NativeUserProfile] id = {}, name = {}, displayName = {}, title = {}, iconImageUri = {}, hiResImageUri = {}.",
        id.value_or(""), name.value_or(""), displayName.value_or(""), title.value_or(""), iconImageUri.value_or(""),
        hiResImageUri.value_or(""));
}

}  // namespace Modules::Gpx

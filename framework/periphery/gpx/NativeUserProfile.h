#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Modules::Gpx {

// The current player as the native library writes the player: a JSON object whose keys are the
// field names. A field it leaves out is none.
struct NativeUserProfile {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> displayName;
    std::optional<std::string> title;
    std::optional<std::string> iconImageUri;
    std::optional<std::string> hiResImageUri;

    // From a JSON object; members of another kind read as none, others are ignored.
    static NativeUserProfile FromJson(const nlohmann::ordered_json& record);
    // "[NativeUserProfile] id = ..., name = ..., displayName = ..., title = ..., iconImageUri = ...,
    // hiResImageUri = ...." (none as "").
    std::string ToString() const;
};

}  // namespace Modules::Gpx

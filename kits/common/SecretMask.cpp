/*
 * Replaces secret texts by a note of their length, either one text or, walking a JSON tree in
 * place, those under the chosen keys.
 */
#include "kits/common/SecretMask.h"

#include <algorithm>

#include <fmt/format.h>

namespace Kits {

std::string SecretMask::Mask(std::string_view secret) {
    if (secret.empty()) return {};
    return fmt::format("<secret, {} characters>", secret.size());
}

void SecretMask::MaskFields(nlohmann::ordered_json& json, std::initializer_list<std::string_view> keys,
                            MaskFunction mask) {
    if (keys.size() == 0) return;
    if (json.is_array()) {
        for (auto& element : json) MaskFields(element, keys, mask);
        return;
    }
    if (!json.is_object()) return;
    // items() hands out references, so assigning to value rewrites the caller's document; a key
    // matches only when it is exactly equal, case included.
    for (auto& [key, value] : json.items()) {
        const bool secret = std::find(keys.begin(), keys.end(), key) != keys.end();
        if (secret && value.is_string())
            value = mask(value.get_ref<const std::string&>());
        else
            MaskFields(value, keys, mask);
    }
}

}  // namespace Kits

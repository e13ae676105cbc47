#include "kits/common/TailMask.h"

#include <algorithm>

namespace Kits {

std::string TailMask::Mask(std::string_view secret) {
    if (secret.empty()) return {};
    if (secret.size() <= 4) return "****";
    return "****" + std::string(secret.substr(secret.size() - 4));
}

void TailMask::MaskFields(nlohmann::ordered_json& json, std::initializer_list<std::string_view> keys) {
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items()) {
        if (value.is_string() && std::find(keys.begin(), keys.end(), key) != keys.end())
            value = Mask(value.get_ref<const std::string&>());
    }
}

}  // namespace Kits

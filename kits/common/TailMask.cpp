/*
 * Hides a text except for its last four characters and leaves the walk through a JSON tree to
 * SecretMask.
 */
#include "kits/common/TailMask.h"

#include "kits/common/SecretMask.h"

namespace Kits {

std::string TailMask::Mask(std::string_view secret) {
    if (secret.empty()) return {};
    // A four-character tail of so short a text would show all of it.
    if (secret.size() <= 4) return "****";
    return "****" + std::string(secret.substr(secret.size() - 4));
}

void TailMask::MaskFields(nlohmann::ordered_json& json, std::initializer_list<std::string_view> keys) {
    SecretMask::MaskFields(json, keys, &Mask);
}

}  // namespace Kits

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kits {

// How the kits write a secret (an authorization code, a token, a key) where a person reads:
// never the secret itself, only that one was there and how long it was. Safe from any thread.
class SecretMask {
public:
    // "" stays ""; any other text becomes "<secret, N characters>".
    static std::string Mask(std::string_view secret);
    using MaskFunction = std::string (*)(std::string_view);
    // Masks, at any depth of objects and arrays, every text value under one of the keys with
    // `mask`. Values that are not text (null, numbers) are left as they are.
    static void MaskFields(nlohmann::ordered_json& json, std::initializer_list<std::string_view> keys,
                           MaskFunction mask = &Mask);
};

}  // namespace Kits

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kits {

// How the ad, consent and analytics kits write a key or a token where a person reads: only its last four
// characters, after "****" ("****c0de"); a text of four characters or fewer is all "****", and
// "" stays "". Safe from any thread.
class TailMask {
public:
    static std::string Mask(std::string_view secret);
    // Masks, at any depth of objects and arrays, every text value under one of the keys.
    static void MaskFields(nlohmann::ordered_json& json, std::initializer_list<std::string_view> keys);
};

}  // namespace Kits

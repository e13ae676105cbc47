/*
 * Reads a JSON text resource into a string map on first use and answers key lookups from it, with
 * an empty string for an unknown key.
 */
#include "framework/core/singletons/BuildInfo.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Modules::General {

const std::map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    if (!buildInfoDictionary) {
        std::map<std::string, std::string> map;
        if (auto text = Engine::Resources::Load<Engine::TextAsset>(BuildInfoFileResourcePath))
            map = nlohmann::json::parse(text->Text()).get<std::map<std::string, std::string>>();
        // Assigned only after parsing: malformed text throws and caches nothing, while a missing
        // resource caches an empty map.
        buildInfoDictionary = std::move(map);
    }
    return *buildInfoDictionary;
}

std::string BuildInfo::GetInfoByKey(const std::string& key) {
    const auto& map = BuildInfoDictionary();
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

void BuildInfo::ResetCache() { buildInfoDictionary.reset(); }

}  // namespace Modules::General

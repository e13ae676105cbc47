/*
 * Loads the settings record and falls back to one with the code defaults, so callers need no null
 * check.
 */
#include "services/ads_analytics/AdsData.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

std::shared_ptr<AdsData> AdsData::Instance() {
    // Initialized once; a fallback record is kept for the run too.
    static const std::shared_ptr<AdsData> instance = Load();
    return instance;
}

std::shared_ptr<AdsData> AdsData::Load() {
    if (std::shared_ptr<AdsData> asset = Engine::Resources::Load<AdsData>(kResourcePath)) return asset;
    Engine::Debug::LogWarning(fmt::format(
        "AdsData: the settings asset '{}' is missing or cannot be read; the code defaults are used",
        kResourcePath));
    return std::make_shared<AdsData>();
}

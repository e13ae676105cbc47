#pragma once

#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/assetlinks/AssetLink.h"

namespace Modules::Sound {

// A settings asset listing the sound templates of one category by asset link.
struct SoundConfigsContainer {
    std::vector<General::AssetLink> soundConfigsAssetsLink;

    const std::vector<General::AssetLink>& SoundConfigsAssetsLink() const noexcept { return soundConfigsAssetsLink; }
    void SoundConfigsAssetsLink(std::vector<General::AssetLink> links) { soundConfigsAssetsLink = std::move(links); }
};
CREAMLINE_SETTINGS_RECORD(SoundConfigsContainer, soundConfigsAssetsLink)

}  // namespace Modules::Sound

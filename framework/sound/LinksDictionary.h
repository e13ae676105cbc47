#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/core/assetlinks/AssetLink.h"

namespace Modules::Sound {

// Sound links of one category by key (the linked asset's name).
using LinksDictionary = std::map<std::string, General::AssetLink, std::less<>>;

}  // namespace Modules::Sound

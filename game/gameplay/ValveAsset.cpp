/*
 * Reports the valve asset type for this kind of content template.
 */
#include "game/gameplay/ValveAsset.h"

namespace Code {

ContentAsset::AssetType ValveAsset::GetAssetType() const { return AssetType::Valve; }

}  // namespace Code

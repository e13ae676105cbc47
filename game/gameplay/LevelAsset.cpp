#include "game/gameplay/LevelAsset.h"

namespace Code {

ContentAsset::AssetType LevelAsset::GetAssetType() const { return AssetType::Level; }

}  // namespace Code

#include "game/metagame/InteriorObjectAsset.h"

namespace Code {

ContentAsset::AssetType InteriorObjectAsset::GetAssetType() const { return AssetType::InteriorObject; }

}  // namespace Code

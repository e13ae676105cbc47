#include "game/shell/ContentAsset.h"

namespace Code {

ContentAsset::AssetType ContentAsset::GetAssetType() const { return AssetType::None; }

}  // namespace Code

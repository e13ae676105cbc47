#include "game/gameplay/CreamSkinAsset.h"

namespace Code {

ContentAsset::AssetType CreamSkinAsset::GetAssetType() const { return AssetType::CreamSkin; }

}  // namespace Code

/*
 * Reports the confiture asset type through the content asset's virtual call.
 */
#include "game/gameplay/ConfitureAsset.h"

namespace Code {

ContentAsset::AssetType ConfitureAsset::GetAssetType() const { return AssetType::Confiture; }

}  // namespace Code

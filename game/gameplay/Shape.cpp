#include "game/gameplay/Shape.h"

namespace Code {

ContentAsset::AssetType Shape::GetAssetType() const { return AssetType::Shape; }

}  // namespace Code

#pragma once

#include "game/shell/ContentAsset.h"

namespace Code {

// The content template of a sweet-shop interior object. The interior groups these items by their
// catalogue subcategory into its placeholders; the shop prices them by their price override when
// it is set.
class InteriorObjectAsset : public ContentAsset {
public:
    InteriorObjectAsset() = default;
    InteriorObjectAsset(const InteriorObjectAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

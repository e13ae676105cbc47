#pragma once

#include "game/shell/ContentAsset.h"

namespace Code {

// The content template of a cream skin.
class CreamSkinAsset : public ContentAsset {
public:
    CreamSkinAsset() = default;
    CreamSkinAsset(const CreamSkinAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

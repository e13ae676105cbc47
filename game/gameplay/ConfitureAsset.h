#pragma once

#include "game/shell/ContentAsset.h"

namespace Code {

// The content template of a confiture (jam and toppings).
class ConfitureAsset : public ContentAsset {
public:
    ConfitureAsset() = default;
    ConfitureAsset(const ConfitureAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

#pragma once

#include "game/shell/ContentAsset.h"

namespace Code {

// The content template of a valve (nozzle skin).
class ValveAsset : public ContentAsset {
public:
    ValveAsset() = default;
    ValveAsset(const ValveAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

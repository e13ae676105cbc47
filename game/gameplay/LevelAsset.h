#pragma once

#include <cstdint>
#include <memory>

#include "game/gameplay/LevelBalanceData.h"
#include "game/shell/ContentAsset.h"
#include "runtime/Type.h"

namespace Code {

// The content template of a level: its balance asset and the kind of its delivery box.
class LevelAsset : public ContentAsset {
public:
    // The kind of a level's delivery box.
    enum class DeliveredObjectType : std::int32_t {
        None = 0,
        CommonBox = 1,
        PlasticBox = 2,
        MetallicBox = 3,
        SoapBox = 4,
        FastFoodBox = 5,
    };

    std::shared_ptr<const LevelBalanceData> levelBalanceData;

    LevelAsset() = default;
    LevelAsset(const LevelAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::LevelAsset::DeliveredObjectType);

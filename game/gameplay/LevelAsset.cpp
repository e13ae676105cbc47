/*
 * Tells callers that a level template is content of the kind Level, and gives each kind of
 * delivery box the text name it is registered under.
 */
#include "game/gameplay/LevelAsset.h"

namespace Code {

ContentAsset::AssetType LevelAsset::GetAssetType() const { return AssetType::Level; }

}  // namespace Code

CREAMLINE_TYPE(Code::LevelAsset::DeliveredObjectType, "Code.LevelAsset+DeliveredObjectType") {
    using T = Code::LevelAsset::DeliveredObjectType;
    b.Value("None", T::None)
        .Value("CommonBox", T::CommonBox)
        .Value("PlasticBox", T::PlasticBox)
        .Value("MetallicBox", T::MetallicBox)
        .Value("SoapBox", T::SoapBox)
        .Value("FastFoodBox", T::FastFoodBox);
}

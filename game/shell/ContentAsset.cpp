/*
 * Supplies the default asset kind and registers the names of the AssetType values.
 */
#include "game/shell/ContentAsset.h"

namespace Code {

// The answer for a template whose class does not override this.
ContentAsset::AssetType ContentAsset::GetAssetType() const { return AssetType::None; }

}  // namespace Code

CREAMLINE_TYPE(Code::ContentAsset::AssetType, "Code.ContentAsset+AssetType") {
    using T = Code::ContentAsset::AssetType;
    b.Value("None", T::None)
        .Value("Level", T::Level)
        .Value("Valve", T::Valve)
        .Value("CreamSkin", T::CreamSkin)
        .Value("Shape", T::Shape)
        .Value("Confiture", T::Confiture)
        .Value("InteriorObject", T::InteriorObject);
}

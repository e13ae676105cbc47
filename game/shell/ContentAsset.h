#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "runtime/Type.h"

namespace Code {

// Base component of every content template (levels, valves, cream skins, shapes, jams); each
// kind answers its AssetType. Main thread only.
class ContentAsset : public Engine::Component {
public:
    enum class AssetType : std::int32_t {
        None = 0,
        Level = 1,
        Valve = 2,
        CreamSkin = 3,
        Shape = 4,
        Confiture = 5,
        InteriorObject = 6,
    };

    ContentAsset() = default;
    ContentAsset(const ContentAsset& other) = default;

    virtual AssetType GetAssetType() const;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::ContentAsset::AssetType);

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "runtime/Type.h"

namespace Engine {
class Sprite;
}

namespace Code {

// Base component of every content template (levels, valves, cream skins, shapes, jams, interior
// objects): the values authored on the template, and the kind each derived class answers. The
// catalogue hands templates out; callers read them or instantiate them. Main thread only.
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

    std::shared_ptr<Engine::Sprite> Icon;
    std::shared_ptr<Engine::Sprite> AlternativeIcon;
    std::shared_ptr<Engine::Sprite> AlternativeIcon2;
    std::string Name;
    std::string SubCategory;
    bool CannotBeReceived = false;
    int PriceOverride = 0;

    ContentAsset() = default;
    ContentAsset(const ContentAsset& other) = default;

    virtual AssetType GetAssetType() const;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::ContentAsset::AssetType);

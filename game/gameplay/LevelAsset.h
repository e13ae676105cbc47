#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "game/gameplay/LevelBalanceData.h"
#include "game/shell/ContentAsset.h"
#include "runtime/Type.h"

namespace Code {

class ShapeGenerator;

// The content template of a level: its balance asset, its shape generator, the delivery box and
// jar of its finish (taken from the finish variant when the level is built), the nozzle skin it
// forces, its coins reward (negative: the room's base reward), its floor of stars and the colour
// of the screen's progress bar. Main thread only.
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
    Engine::Ref<ShapeGenerator> Generator;
    std::shared_ptr<const Engine::Template> FinishAnimationObject;
    DeliveredObjectType TypeOfDeliveredObject = DeliveredObjectType::None;
    std::shared_ptr<const Engine::Template> FinalJar;
    std::string ValveAssetOverrideName;
    int OverrideCoinsReward = -1;
    int MinStarsCount = 0;
    Engine::Color BaseUIColor = Engine::Color::white;

    LevelAsset() = default;
    LevelAsset(const LevelAsset& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::LevelAsset::DeliveredObjectType);

#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Code {

enum class BillBoardType : std::int32_t { Video = 0, Banner = 1 };

// The component of a billboard template: which kind of ad it shows, its default banner and video
// background, and the objects of the kit's placements on it (each holds a VideoPlacement or a
// BannerPlacement of the billboard kit). Main thread only.
class AdBillBoard : public Engine::Component {
public:
    AdBillBoard() = default;
    AdBillBoard(const AdBillBoard& other) = default;

    void Constructor(BillBoardType type) { _billBoardType = type; }
    BillBoardType Type() const { return _billBoardType; }

    Engine::Ref<Engine::GameObject> defaultBanner;
    Engine::Ref<Engine::GameObject> videoBackground;
    Engine::Ref<Engine::GameObject> billboardPlacementVideo;
    Engine::Ref<Engine::GameObject> billboardPlacementBanner;

private:
    BillBoardType _billBoardType = BillBoardType::Video;
};

}  // namespace Code
